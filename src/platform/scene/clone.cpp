/*
 * Copies a scene tree in two passes. CopyNode walks it depth first, building objects and
 * components and entering each source and its copy in the table. CloneTree then remaps the
 * references of every copied component, which it can do only once the table is complete.
 */
#include "platform/scene/clone.h"

#include <stdexcept>
#include <typeindex>

#include "platform/reflect/type_registry.h"

namespace platform {
namespace {

struct ClonedComponent {
    SceneComponent* component;
    const reflect::ObjectType* type;
};

std::unique_ptr<SceneObject> CopyNode(const SceneObject& source, reflect::RemapTable& table,
                                      std::vector<ClonedComponent>& cloned) {
    auto copy = std::make_unique<SceneObject>(source.Name());
    table[&source] = copy.get();
    copy->SetActive(source.ActiveSelf());
    Transform& transform = copy->GetTransform();
    transform.SetLocalPosition(source.GetTransform().LocalPosition());
    transform.SetLocalRotation(source.GetTransform().LocalRotation());
    transform.SetLocalScale(source.GetTransform().LocalScale());

    for (const auto& component : source.Components()) {
        // A component awaiting destruction is left out and gets no table entry.
        if (component->IsDestroyed()) {
            continue;
        }
        // typeid on the dereferenced component gives its dynamic class, so the registry is asked
        // for the derived type.
        const reflect::ObjectType* type =
            reflect::TypeRegistry::Find(std::type_index(typeid(*component)));
        if (type == nullptr) {
            throw std::logic_error("Cannot clone unregistered component " +
                                   QualifiedTypeName(typeid(*component)) + " on " + source.Path());
        }
        std::unique_ptr<Object> created = type->create();
        auto* target = static_cast<SceneComponent*>(created.release());
        type->copy(*component, *target);
        target->SetEnabled(component->Enabled());
        table[component.get()] = target;
        copy->AddComponent(std::unique_ptr<SceneComponent>(target));
        cloned.push_back({target, type});
    }
    for (const auto& child : source.Children()) {
        copy->AddChild(CopyNode(*child, table, cloned));
    }
    return copy;
}

}  // namespace

std::unique_ptr<SceneObject> CloneTree(const SceneObject& source, reflect::RemapTable* table) {
    reflect::RemapTable local;
    reflect::RemapTable& map = table ? *table : local;
    std::vector<ClonedComponent> cloned;
    std::unique_ptr<SceneObject> copy = CopyNode(source, map, cloned);
    // A component may refer to an object copied after it, such as one on the root that points at a
    // child, so remapping inside CopyNode would miss entries.
    for (const ClonedComponent& entry : cloned) {
        entry.type->remap(*entry.component, map);
    }
    return copy;
}

}  // namespace platform
