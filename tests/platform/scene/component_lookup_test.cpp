// Finding components by type: by their own class, a base class or an interface beside
// SceneComponent, skipping destroyed ones, with the answers kept per class.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Nothing ties this interface to SceneComponent, so no static cast leads from a component pointer
// to it; a look-up has to settle it from the object's run-time class.
class ILookupTarget {
public:
    virtual ~ILookupTarget() = default;
    virtual int Mark() const = 0;
};

namespace {

// Left open for derivation: Box and Marked both count as a Shape, so a look-up for it cannot be
// answered by comparing exact classes.
class Shape : public SceneComponent {};
class Box final : public Shape {};
// The interface is not the first base, so the cast moves the pointer.
class Marked final : public Shape, public ILookupTarget {
public:
    int Mark() const override { return 7; }
};
class Plain final : public SceneComponent {};

}  // namespace

namespace left {
// Shares its bare name with right::Twin, so anything that told classes apart by that name alone
// would mix the two up.
class Twin final : public SceneComponent {};
}  // namespace left
namespace right {
class Twin final : public SceneComponent {};
}  // namespace right

namespace {

class ComponentLookupTest : public ::testing::Test {
protected:
    // The order matters to the tests: Plain comes first and is neither a Shape nor an
    // ILookupTarget, and Box precedes Marked, so box is the first Shape. Of the two Twin classes
    // only the right one is added.
    ComponentLookupTest() {
        object.AddComponent<Plain>();
        box = &object.AddComponent<Box>();
        marked = &object.AddComponent<Marked>();
        object.AddComponent<right::Twin>();
    }

    SceneObject object{"object"};
    Box* box = nullptr;
    Marked* marked = nullptr;
};

TEST_F(ComponentLookupTest, FindsByOwnClassBaseClassAndInterface) {
    // Each look-up runs twice: the second is answered from what the first learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first look-up" : "second look-up");
        EXPECT_EQ(object.GetComponent<Box>(), box) << "exact final class";
        EXPECT_EQ(object.GetComponent<Shape>(), box) << "base class: the first that is one";
        EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{box, marked}));
        EXPECT_EQ(object.GetComponent<Marked>(), marked);
        ILookupTarget* target = object.GetComponent<ILookupTarget>();
        // The static cast shifts the pointer to the ILookupTarget part of Marked; an answer that
        // kept the component's own address would fail here.
        EXPECT_EQ(target, static_cast<ILookupTarget*>(marked)) << "interface beside the base";
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Mark(), 7);
        const SceneObject& constant = object;
        EXPECT_EQ(constant.GetComponent<const ILookupTarget>(), target);
        EXPECT_EQ(object.GetComponent<Object>(), object.Components().front().get());
    }
}

TEST_F(ComponentLookupTest, ClassesOfTheSameNameInOtherNamespacesAreDifferentClasses) {
    // Asked before a left::Twin exists, while right::Twin is present; the miss must not hide the
    // one added below.
    EXPECT_EQ(object.GetComponent<left::Twin>(), nullptr);
    EXPECT_NE(object.GetComponent<right::Twin>(), nullptr);
    auto& leftTwin = object.AddComponent<left::Twin>();
    EXPECT_EQ(object.GetComponent<left::Twin>(), &leftTwin);
    // The two Twin classes are unrelated, so one pointer is turned into the common base
    // SceneComponent to make the comparison compile.
    EXPECT_NE(static_cast<SceneComponent*>(object.GetComponent<right::Twin>()), &leftTwin);
    EXPECT_NE(leftTwin.ClassKey(), object.GetComponent<right::Twin>()->ClassKey());
}

TEST_F(ComponentLookupTest, AComponentCastAnswersNullForOtherClassesAndForNull) {
    SceneComponent* plain = object.Components().front().get();
    EXPECT_EQ(ComponentCast<Shape>(plain), nullptr);
    EXPECT_EQ(ComponentCast<ILookupTarget>(plain), nullptr);
    // Marked and Box are siblings under Shape: sharing a base is not enough.
    EXPECT_EQ(ComponentCast<Box>(static_cast<SceneComponent*>(marked)), nullptr);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<SceneComponent*>(nullptr)), nullptr);
    EXPECT_EQ(ComponentCast<Plain>(plain), plain);
}

TEST(ComponentLookup, DestroyedComponentsAreSkippedAtOnce) {
    Lifecycle lifecycle;
    Scene scene("test", 0, lifecycle);
    SceneObject& object = scene.AddRoot(std::make_unique<SceneObject>("object"));
    auto& first = object.AddComponent<Box>();
    auto& second = object.AddComponent<Marked>();
    SceneObject& child = object.AddChild(std::make_unique<SceneObject>("child"));
    auto& inChild = child.AddComponent<Box>();
    ASSERT_EQ(object.GetComponent<Shape>(), &first);

    // From here first is hidden from look-ups, but its memory lasts until FlushDestroyed. Marked
    // is a Shape as well and so becomes the first answer.
    lifecycle.Destroy(first);
    EXPECT_EQ(object.GetComponent<Shape>(), &second) << "before the end of the frame";
    EXPECT_EQ(object.GetComponent<Box>(), nullptr);
    EXPECT_EQ(object.GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&second, &inChild}));
    // The search upwards begins at the child itself, so its own Box wins. Once that is destroyed,
    // the next look-up climbs to the parent and finds second.
    EXPECT_EQ(child.GetComponentInParent<Box>(), &inChild);
    lifecycle.Destroy(inChild);
    EXPECT_EQ(child.GetComponentInParent<Shape>(), &second);
    EXPECT_EQ(object.GetComponentInChildren<Box>(), nullptr);
    lifecycle.FlushDestroyed();
    EXPECT_EQ(object.GetComponents<Shape>(), std::vector<Shape*>{&second});
}

// A component that looks itself up while it is being destroyed is by then only the base class
// whose destructor runs; what it learns must not stick to the class of whole objects.
class Shrinking : public SceneComponent {
public:
    ~Shrinking() override { seenWhileDestroyed = ComponentCast<ILookupTarget>(this); }
    // Static, so the test can still read it when the object is gone.
    static inline ILookupTarget* seenWhileDestroyed = nullptr;
};
class MarkedShrinking final : public Shrinking, public ILookupTarget {
public:
    int Mark() const override { return 3; }
};

TEST(ComponentLookup, ALookUpDuringDestructionDoesNotChangeTheAnswerForTheClass) {
    auto doomed = std::make_unique<MarkedShrinking>();
    ASSERT_GE(doomed->ClassKey(), 0) << "the key is taken while the object is whole";
    doomed.reset();
    EXPECT_EQ(Shrinking::seenWhileDestroyed, nullptr);
    // A fresh object of the same class shows what was learnt: had the destructor's null been kept
    // for MarkedShrinking, this cast would return null too.
    MarkedShrinking whole;
    EXPECT_EQ(ComponentCast<ILookupTarget>(&whole), static_cast<ILookupTarget*>(&whole));
}

}  // namespace
}  // namespace platform
