/*
 * Checks how a drag becomes a stick value, at two levels. The first test calls Drag on a bare
 * JoystickSystem with a config of its own for each case, covering dead zone, axis choice, snapping
 * and the moving centre. The fixture tests send real pointer events through the input and joystick
 * groups and read the JoystickData of the one joystick entity. Both rest on the same rule: the
 * value is the pointer's offset from the press point divided by the radius, with its length cut to
 * 1.
 */
#include "shared/joystick/joystick_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shared/input/input_test_support.h"
#include "shared/input/user_input_systems.h"
#include "shared/joystick/joystick_components.h"
#include "shared/joystick/joystick_provider.h"

namespace shared_test {
namespace {

using Modules::Shared::AxisOptions;
using Modules::Shared::JoystickConfig;
using Modules::Shared::JoystickData;
using Modules::Shared::JoystickSystem;

// A point `length` radii from `centre`, `degrees` clockwise from straight up.
glm::vec2 AtAngle(glm::vec2 centre, float radius, float length, float degrees) {
    // Sine gives x and cosine gives y because the angle starts at straight up and not at the x
    // axis: 0 degrees is {0, 1}, 90 degrees is {1, 0}. With radius 100, half a radius at 30
    // degrees is an offset of about {25, 43.3}.
    const float radians = glm::radians(degrees);
    return centre + radius * length * glm::vec2(std::sin(radians), std::cos(radians));
}

TEST(JoystickDragTest, DragsGiveTheStickValueInRadii) {
    const glm::vec2 centre(500.0f, 500.0f);
    const float r = 100.0f;
    // One drag from a press at the centre, with the config values that matter for it. The pointer
    // is in pixels and the expected value in radii.
    struct Case {
        const char* name;
        float deadZone;
        AxisOptions axes;
        bool snapX, snapY;
        bool dynamic;
        float moveThreshold;
        glm::vec2 pointer;
        glm::vec2 expected;     // (Horizontal, Vertical)
        glm::vec2 centreAfter;  // the press point after the drag
    };
    // The values of the axis that is not snapped, for a pointer half a radius out: it keeps its
    // plain share of the offset, about 0.433 for c30 and 0.492 for s80.
    const float c30 = 0.5f * std::cos(glm::radians(30.0f));
    const float c20 = 0.5f * std::cos(glm::radians(20.0f));
    const float s80 = 0.5f * std::sin(glm::radians(80.0f));
    const float s60 = 0.5f * std::sin(glm::radians(60.0f));
    // A diagonal drag beyond the rim keeps its direction and gets length 1, so each axis is the
    // square root of a half, about 0.707, and not 1.
    const float h = std::sqrt(0.5f);
    // Snapping turns an axis into -1, 0 or 1 by the angle from straight up. X gives 0 at 20
    // degrees and 1 at 30, y gives 1 at 60 and 0 at 80, so the limits lie between. With a single
    // axis the angle is ignored: {530, 580} is about 20.6 degrees from up and still snaps x to 1.
    // The dead zone only cuts: 0.5 past a zone of 0.2 stays 0.5. In the last case the centre
    // trails to 525, 0.05 radii from the pointer, yet the value stays 0.3.
    const Case cases[] = {
        {"one radius right",
         0,
         AxisOptions::Both,
         false,
         false,
         false,
         0,
         {600, 500},
         {1, 0},
         centre},
        {"two radii right",
         0,
         AxisOptions::Both,
         false,
         false,
         false,
         0,
         {700, 500},
         {1, 0},
         centre},
        {"half a radius down",
         0,
         AxisOptions::Both,
         false,
         false,
         false,
         0,
         {500, 450},
         {0, -0.5f},
         centre},
        {"beyond the rim on a diagonal",
         0,
         AxisOptions::Both,
         false,
         false,
         false,
         0,
         {700, 700},
         {h, h},
         centre},
        {"inside the dead zone",
         0.2f,
         AxisOptions::Both,
         false,
         false,
         false,
         0,
         {510, 500},
         {0, 0},
         centre},
        {"past the dead zone, not rescaled",
         0.2f,
         AxisOptions::Both,
         false,
         false,
         false,
         0,
         {550, 500},
         {0.5f, 0},
         centre},
        {"snap x at 30 degrees from up",
         0,
         AxisOptions::Both,
         true,
         false,
         false,
         0,
         AtAngle(centre, r, 0.5f, 30),
         {1, c30},
         centre},
        {"snap x at 30 degrees from up, to the left",
         0,
         AxisOptions::Both,
         true,
         false,
         false,
         0,
         AtAngle(centre, r, 0.5f, -30),
         {-1, c30},
         centre},
        {"snap x at 20 degrees from up",
         0,
         AxisOptions::Both,
         true,
         false,
         false,
         0,
         AtAngle(centre, r, 0.5f, 20),
         {0, c20},
         centre},
        {"snap y at 80 degrees from up",
         0,
         AxisOptions::Both,
         false,
         true,
         false,
         0,
         AtAngle(centre, r, 0.5f, 80),
         {s80, 0},
         centre},
        {"snap y at 60 degrees from up",
         0,
         AxisOptions::Both,
         false,
         true,
         false,
         0,
         AtAngle(centre, r, 0.5f, 60),
         {s60, 1},
         centre},
        {"snap y at 120 degrees from up",
         0,
         AxisOptions::Both,
         false,
         true,
         false,
         0,
         AtAngle(centre, r, 0.5f, 120),
         {s60, -1},
         centre},
        {"snap both at 30 degrees from up",
         0,
         AxisOptions::Both,
         true,
         true,
         false,
         0,
         AtAngle(centre, r, 0.5f, 30),
         {1, 1},
         centre},
        {"horizontal only",
         0,
         AxisOptions::Horizontal,
         false,
         false,
         false,
         0,
         {550, 550},
         {0.5f, 0},
         centre},
        {"vertical only",
         0,
         AxisOptions::Vertical,
         false,
         false,
         false,
         0,
         {550, 550},
         {0, 0.5f},
         centre},
        {"horizontal only, snapped whatever the angle",
         0,
         AxisOptions::Horizontal,
         true,
         false,
         false,
         0,
         {530, 580},
         {1, 0},
         centre},
        {"vertical only, snapped whatever the angle",
         0,
         AxisOptions::Vertical,
         false,
         true,
         false,
         0,
         {580, 470},
         {0, -1},
         centre},
        {"snapping leaves zero at zero",
         0,
         AxisOptions::Both,
         true,
         true,
         false,
         0,
         {500, 500},
         {0, 0},
         centre},
        {"dynamic: the centre trails at the threshold",
         0,
         AxisOptions::Both,
         false,
         false,
         true,
         1.0f,
         {800, 500},
         {1, 0},
         {700, 500}},
        {"dynamic: half a radius threshold",
         0,
         AxisOptions::Both,
         false,
         false,
         true,
         0.5f,
         {500, 300},
         {0, -1},
         {500, 350}},
        {"dynamic: within the threshold the centre stays",
         0,
         AxisOptions::Both,
         false,
         false,
         true,
         1.0f,
         {550, 500},
         {0.5f, 0},
         centre},
        {"dynamic: the value is not recomputed after the move",
         0.2f,
         AxisOptions::Both,
         false,
         false,
         true,
         0.05f,
         {530, 500},
         {0.3f, 0},
         {525, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Config and system are new for each case, so a centre moved by a dynamic case can't reach
        // the next one. The system gets a pointer to the config, which is declared first and so
        // outlives it.
        JoystickConfig config;
        config.Radius = r;
        config.DeadZone = c.deadZone;
        config.axisOptions = c.axes;
        config.SnapX = c.snapX;
        config.SnapY = c.snapY;
        config.isDynamic = c.dynamic;
        config.MoveThreshold = c.moveThreshold;
        JoystickSystem joystick(&config);
        // DownPosition returns a reference, so writing to it takes the place of a press.
        joystick.DownPosition() = glm::vec3(centre, 0.0f);
        joystick.Drag(c.pointer);
        EXPECT_NEAR(joystick.Horizontal(), c.expected.x, 1e-5f);
        EXPECT_NEAR(joystick.Vertical(), c.expected.y, 1e-5f);
        // Compared exactly: the direction must be the very same two numbers, while the values
        // above come from sines and roots and need a tolerance.
        EXPECT_EQ(joystick.Direction(), glm::vec2(joystick.Horizontal(), joystick.Vertical()));
        // A dynamic joystick pulls the press point along until it is one threshold from the
        // pointer. For a pointer at {500, 300} and a threshold of 0.5 the distance is 2 radii, so
        // the centre moves 1.5 radii down, from 500 to 350.
        EXPECT_NEAR(joystick.DownPosition().x, c.centreAfter.x, 1e-3f);
        EXPECT_NEAR(joystick.DownPosition().y, c.centreAfter.y, 1e-3f);
    }
}

// The input and joystick groups over the real pointer path, radius 128.
class JoystickRunTest : public SystemsFixture {
protected:
    void SetUp() override {
        SystemsFixture::SetUp();
        joystick.joystickConfig.asset = std::make_shared<JoystickConfig>();
    }
    // Follows the asset pointer without a check, so it can't be used once a test has reset the
    // asset.
    JoystickConfig& Config() { return *joystick.joystickConfig.asset; }
    // Separate from SetUp so that a test can change or drop the config before the groups are
    // built. Input goes first, so the joystick group sees the pointer events of the same frame.
    void Start() { Build({&input, &joystick}); }
    // Finds the joystick through its component, as the tests hold no entity for it. The count
    // check lets the test go on when it fails, so at(0) is there to throw on an empty pool instead
    // of reading past its end.
    JoystickData& Data() {
        auto& pool = world.GetPool<JoystickData>();
        EXPECT_EQ(pool.Count(), 1u) << "one joystick entity";
        return pool.Get(pool.Entities().at(0));
    }

    Modules::Shared::UserInputSystems input;
    Modules::Shared::JoystickProvider joystick;
};

TEST_F(JoystickRunTest, ADragWritesInputItsChangeAndThePressPoint) {
    Start();
    // No pointer event has been sent yet, so the entity must exist without any press.
    Step();
    EXPECT_EQ(Data().Input, glm::vec2(0.0f)) << "created at rest";

    // One event and what the joystick data must hold after its frame. The body column is the press
    // point, not the pointer.
    struct Row {
        platform::PointerEvent::Type event;
        glm::vec2 pointer;
        glm::vec2 input, delta, body;
    };
    using Type = platform::PointerEvent::Type;
    // The rows share one world and build on each other. The delta is the old input minus the new
    // one: going from 0 to 0.5 gives -0.5, and the release from 1 to 0 gives 1. A pointer that
    // stays put gives 0. After the release the press point is kept, and a move without a press
    // changes nothing.
    const Row rows[] = {
        {Type::Down, {500, 500}, {0, 0}, {0, 0}, {500, 500}},
        {Type::Move, {564, 500}, {0.5f, 0}, {-0.5f, 0}, {500, 500}},  // first frame of the drag
        {Type::Move, {628, 500}, {1, 0}, {-0.5f, 0}, {500, 500}},
        {Type::Move, {628, 500}, {1, 0}, {0, 0}, {500, 500}},
        {Type::Up, {628, 500}, {0, 0}, {1, 0}, {500, 500}},  // released: back to 0
        {Type::Move, {900, 900}, {0, 0}, {0, 0}, {500, 500}},
        {Type::Down, {100, 100}, {0, 0}, {0, 0}, {100, 100}},  // a new press, a new centre
        {Type::Move, {100, 36}, {0, -0.5f}, {0, 0.5f}, {100, 100}},
    };
    int frame = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("row " + std::to_string(++frame));
        Pointer(row.event, row.pointer);
        Step();
        // Exact comparison works because the offsets are 64 or 128 pixels over a radius of 128,
        // which floats hold without rounding.
        EXPECT_EQ(Data().Input, row.input);
        EXPECT_EQ(Data().InputDelta, row.delta);
        EXPECT_EQ(Data().BodyPosition, row.body);
    }
}

TEST_F(JoystickRunTest, ADisabledJoystickKeepsInputAtZero) {
    Config().isEnabled = false;
    Start();
    Down({500, 500});
    Step();
    // Far beyond the radius of 128, so an enabled joystick would give a full-length input here.
    Move({700, 650});
    Step();
    EXPECT_EQ(Data().Input, glm::vec2(0.0f));
    EXPECT_EQ(Data().InputDelta, glm::vec2(0.0f));
    EXPECT_EQ(Data().BodyPosition, glm::vec2(700, 650)) << "the centre follows the pointer";
}

TEST_F(JoystickRunTest, WithoutAConfigTheDefaultsApply) {
    // Must come before Start, so that the groups are built with no config at all.
    joystick.joystickConfig.asset.reset();
    Start();
    Down({500, 500});
    Step();
    // 64 pixels giving 0.5 shows that the radius without a config is 128 too.
    Move({564, 500});
    Step();
    EXPECT_EQ(Data().Input, glm::vec2(0.5f, 0.0f)) << "128 pixel radius";
    EXPECT_EQ(main.MemberLabels().at(1), "JoystickSystems");
}

TEST_F(JoystickRunTest, TheJoystickSizeSettingChangesTheRadius) {
    struct Case {
        const char* name;
        platform::JoystickSize size;
        float radius;  // pixels, of the config's 128
    };
    // The radius is 128 times 0.75, 1 and 1.35. The same 64 pixel drag then gives about 0.667, 0.5
    // and 0.370, so a smaller joystick answers more strongly.
    const Case cases[] = {
        {"small", platform::JoystickSize::Small, 96.0f},
        {"normal", platform::JoystickSize::Normal, 128.0f},
        {"large", platform::JoystickSize::Large, 172.8f},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed after Start and without building the groups again, so the radius has to be
        // worked out from the current setting and not kept from the start.
        platform::ComfortSettings::Edit().joystickSize = c.size;
        EXPECT_FLOAT_EQ(Config().EffectiveRadius(), c.radius);
        Down({500, 500});
        Step();
        Move({564, 500});
        Step();
        EXPECT_NEAR(Data().Input.x, 64.0f / c.radius, 1e-5f) << "a 64 px drag";
        // The release ends the press, so the next case begins with a new one at {500, 500} under
        // its own radius.
        Up({564, 500});
        Step();
    }
}

}  // namespace
}  // namespace shared_test
