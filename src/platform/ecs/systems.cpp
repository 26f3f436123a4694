#include "platform/ecs/systems.h"

#include <chrono>

namespace platform::ecs {

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (_initialized) {
        throw EcsError("Cannot add " + system->Label() + " to group " + _name +
                       " after it was initialised");
    }
    Member member;
    member.group = dynamic_cast<Systems*>(system.get());
    if (member.group != nullptr) {
        if (member.group->_parent != nullptr) {
            throw EcsError("Group " + member.group->_name + " is already nested");
        }
        member.group->_parent = this;
    } else {
        member.init = dynamic_cast<IInitSystem*>(system.get());
        member.run = dynamic_cast<IRunSystem*>(system.get());
        member.destroy = dynamic_cast<IDestroySystem*>(system.get());
    }
    member.system = std::move(system);
    _members.push_back(std::move(member));
    return *this;
}

void Systems::Init() {
    if (_initialized) {
        return;
    }
    ResolveAll();
    InitAll();
}

void Systems::ResolveAll() {
    for (Member& member : _members) {
        if (member.group != nullptr) {
            member.group->ResolveAll();
        } else {
            Resolver resolver(_world, *this);
            member.system->Resolve(resolver);
        }
    }
}

void Systems::InitAll() {
    _initialized = true;
    for (Member& member : _members) {
        if (member.group != nullptr) {
            member.group->InitAll();
        } else if (member.init != nullptr) {
            member.init->Init();
        }
    }
}

void Systems::Run() {
    if (!_initialized || _destroyed) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (Member& member : _members) {
        if (member.group != nullptr) {
            member.group->Run();
        } else if (member.run != nullptr) {
            member.run->Run();
        }
    }
    _lastRunSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Systems* Systems::FindGroup(const std::string& name) {
    for (Member& member : _members) {
        if (member.group == nullptr) {
            continue;
        }
        if (member.group->Name() == name) {
            return member.group;
        }
        if (Systems* nested = member.group->FindGroup(name)) {
            return nested;
        }
    }
    return nullptr;
}

void Systems::Destroy() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    if (!_initialized) {
        return;
    }
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) {
        if (it->group != nullptr) {
            it->group->Destroy();
        } else if (it->destroy != nullptr) {
            it->destroy->Destroy();
        }
    }
}

void* Systems::FindInjected(std::type_index type) const {
    for (const Systems* group = this; group != nullptr; group = group->_parent) {
        auto found = group->_injected.find(type);
        if (found != group->_injected.end()) {
            return found->second;
        }
    }
    return nullptr;
}

std::vector<std::string> Systems::MemberLabels() const {
    std::vector<std::string> labels;
    for (const Member& member : _members) {
        labels.push_back(member.system->Label());
    }
    return labels;
}

std::vector<std::string> Systems::FlattenedLabels() const {
    std::vector<std::string> labels;
    for (const Member& member : _members) {
        labels.push_back(member.system->Label());
        if (member.group != nullptr) {
            for (std::string& label : member.group->FlattenedLabels()) {
                labels.push_back(std::move(label));
            }
        }
    }
    return labels;
}

}  // namespace platform::ecs
