/*
 * Checks how JSON files become object templates and configs: a test writes files to a temporary
 * directory, loads them and looks at the prototype or the error text. Good files go through the
 * fixture's assets member, whose cache some tests rely on. Bad ones go through ErrorOf, which uses
 * a fresh Assets per call, so one file name can be rewritten from case to case. Error texts are
 * compared closely because they carry the address and JSON path of the fault. Further tests cover
 * limits on depth and object count, overrides, cloning, asynchronous loads, cache release and
 * address syntax.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/assets/asset_address.h"
#include "platform/assets/assets.h"
#include "platform/core/message_text.h"
#include "platform/log/log.h"
#include "support/sample_types.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using testing_support::SampleComponent;
using testing_support::SampleConfig;
using testing_support::SampleKind;

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::RegisterSampleTypes(); }

    // Returns the text of the AssetError, or "no error" when the load succeeds. A new Assets per
    // call keeps a cache from answering with what an earlier case wrote at the same address. Other
    // exception types are not caught here and fail the test.
    std::string ErrorOf(const std::string& address) {
        try {
            Assets(dir.Path()).Load(address);
        } catch (const AssetError& error) {
            return error.what();
        }
        return "no error";
    }

    // Must stay above assets, which is initialised from its path: members are built in declaration
    // order and destroyed in reverse.
    testing_support::TempDir dir;
    Assets assets{dir.Path()};
};

TEST_F(TemplateTest, ReadsEveryFieldKind) {
    dir.Write("configs/speed.json", R"({"type": "SampleConfig", "value": 3.5})");
    dir.Write("templates/unit.json", R"({
      "name": "Unit", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
      "components": [{"type": "SampleComponent", "count": 7, "speed": 1.25, "flag": true,
        "label": "hello", "kind": "Supplies", "offset": [1, 0, -1], "turn": [0, 180, 0],
        "tint": "#FF000080", "numbers": [1, 2, 3],
        "stages": [{"percent": 0.5, "objects": ["Body", "."]}],
        "target": "Body/Gun", "peer": "Body", "config": "configs/speed",
        "anything": {"asset": "configs/speed"}}],
      "children": [{"name": "Body", "components": [{"type": "SampleComponent", "enabled": false}],
                    "children": [{"name": "Gun"}]}]
    })");
    auto unit = assets.LoadTemplate("templates/unit");
    const SceneObject& root = unit->Prototype();
    EXPECT_EQ(root.Name(), "Unit");
    // The file gives the single number 2, which stands for the same scale on all three axes.
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(2.0f));
    auto* sample = root.GetComponent<SampleComponent>();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->count, 7);
    EXPECT_FLOAT_EQ(sample->speed, 1.25f);
    EXPECT_TRUE(sample->flag);
    EXPECT_EQ(sample->label, "hello");
    EXPECT_EQ(sample->kind, SampleKind::Supplies);
    EXPECT_EQ(sample->offset, glm::vec3(1, 0, -1));
    EXPECT_NEAR(sample->tint.r, 1.0f, 1e-6);
    // The last pair of digits in "#FF000080" is the alpha: hex 80 is 128, so 128 / 255, about
    // 0.502.
    EXPECT_NEAR(sample->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(sample->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(sample->stages.size(), 1u);
    // Paths start at the object that holds the component, so "." is the root itself and "Body/Gun"
    // its grandchild.
    EXPECT_EQ(sample->stages[0].objects[1].Get(), &root);
    EXPECT_EQ(sample->target.Get(), root.Find("Body/Gun"));
    const SceneObject* body = root.Find("Body");
    // Both target and peer are written as object paths, but peer refers to the component found on
    // that object.
    EXPECT_EQ(sample->peer.Get(), body->GetComponent<SampleComponent>());
    EXPECT_FALSE(body->GetComponent<SampleComponent>()->Enabled());
    EXPECT_FLOAT_EQ(sample->config->value, 3.5f);
    EXPECT_EQ(sample->anything.Get(), sample->config.Get()) << "configs are loaded once";
}

TEST_F(TemplateTest, BadContentNamesTheAddressAndTheJsonPath) {
    struct Case {
        const char* name;
        const char* json;
        // Only has to occur somewhere in the message, so some rows leave out the address in front.
        const char* expected;
    };
    // Line and column count from 1. In the second row the line is two spaces, "position" in
    // quotes, a colon, a space and a bracket, 15 characters, so the number starts at column 16. It
    // is refused while the JSON is read, since a double ends near 1.8e308.
    const Case cases[] = {
        {"malformed", "{\n  \"name\": \"x\",\n  oops\n}",
         "templates/bad: malformed JSON at line 3, column 3"},
        {"number beyond a double", "{\n  \"name\": \"x\",\n  \"position\": [1e309, 0, 0]\n}",
         "templates/bad: unreadable JSON at line 3, column 16"},
        {"unknown component", R"({"components": [{"type": "Nope"}]})",
         "templates/bad: /components/0/type: unknown component type \"Nope\""},
        {"wrong field type", R"({"components": [{"type": "SampleComponent", "count": "seven"}]})",
         "templates/bad: /components/0/count: expected an integer, got a string"},
        {"fraction for an integer",
         R"({"components": [{"type": "SampleComponent", "count": 1.5}]})",
         "/components/0/count: expected an integer"},
        {"unknown field", R"({"components": [{"type": "SampleComponent", "cuont": 1}]})",
         "/components/0/cuont: no such field"},
        {"unknown enum", R"({"components": [{"type": "SampleComponent", "kind": "Gold"}]})",
         "/components/0/kind: unknown SampleKind value \"Gold\""},
        {"short vector", R"({"components": [{"type": "SampleComponent", "offset": [1, 2]}]})",
         "/components/0/offset: expected a list of 3 numbers"},
        {"bad list item",
         R"({"components": [{"type": "SampleComponent", "stages": [{"percent": "x"}]}]})",
         "/components/0/stages/0/percent: expected a number"},
        {"unresolved reference",
         R"({"components": [{"type": "SampleComponent", "target": "Missing"}]})",
         "/components/0/target: no object at path \"Missing\""},
        {"missing asset",
         R"({"components": [{"type": "SampleComponent", "config": "configs/none"}]})",
         "/components/0/config: cannot load referenced asset: configs/none: missing asset"},
        {"unsafe address",
         R"({"components": [{"type": "SampleComponent", "config": "../../etc/passwd"}]})",
         "Invalid asset address \"../../etc/passwd\""},
        {"unknown node key", R"({"childs": []})", "templates/bad: /childs: no such node key"},
        {"config as component", R"({"components": [{"type": "SampleConfig"}]})",
         "/components/0/type: SampleConfig is not a scene component"},
        {"missing template", R"({"children": [{"template": "templates/none"}]})",
         "/children/0/template: cannot instantiate: templates/none: missing asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("templates/bad.json", c.json);
        EXPECT_NE(ErrorOf("templates/bad").find(c.expected), std::string::npos)
            << ErrorOf("templates/bad");
    }
}

// Beyond the float range a number would turn infinite and abort inside the physics engine.
TEST_F(TemplateTest, NumbersBeyondTheFloatRangeAreAssetErrorsAtTheirPath) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;  // empty: the template loads
    };
    const std::string beyond = ": number beyond the float range";
    // A float ends near 3.4028e38 and a double near 1.8e308, so 1e39 is valid when the JSON is
    // read and is refused only as a value for a float. 3.4e38 still fits and loads.
    const Case cases[] = {
        {"position", R"({"position": [1e39, 0, 0]})", "templates/bad: /position/0"},
        {"uniform scale", R"({"scale": 1e39})", "templates/bad: /scale"},
        {"scale", R"({"scale": [1, -1e39, 1]})", "templates/bad: /scale/1"},
        {"rotation", R"({"rotation": [0, 4e38, 0]})", "templates/bad: /rotation/1"},
        {"float field", R"({"components": [{"type": "SampleComponent", "speed": -1e+39}]})",
         "templates/bad: /components/0/speed"},
        {"vector field",
         R"({"components": [{"type": "SampleComponent", "offset": [0, 0, 1e300]}]})",
         "templates/bad: /components/0/offset/2"},
        {"colour", R"({"components": [{"type": "SampleComponent", "tint": [1, 1e39, 1]}]})",
         "templates/bad: /components/0/tint/1"},
        {"nested record",
         R"({"components": [{"type": "SampleComponent", "stages": [{}, {"percent": 1e39}]}]})",
         "templates/bad: /components/0/stages/1/percent"},
        {"the largest float", R"({"position": [3.4e38, -3.4e38, 0]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("templates/bad.json", c.json);
        const std::string error = ErrorOf("templates/bad");
        if (*c.expected == 0) {
            EXPECT_EQ(error, "no error");
            continue;
        }
        // With position 0, rfind can match only at the very start, so this asks whether the error
        // begins with the path and the common ending.
        EXPECT_EQ(error.rfind(std::string(c.expected) + beyond, 0), 0u) << error;
    }
    // Configs are held to the same range, and their path starts at the config's own field.
    dir.Write("configs/bad.json", R"({"type": "SampleConfig", "value": 1e39})");
    EXPECT_EQ(ErrorOf("configs/bad").rfind("configs/bad: /value" + beyond, 0), 0u)
        << ErrorOf("configs/bad");
}

// A chain of single children `levels` deep, the innermost placing `innermost` when given.
std::string NestedNodes(int levels, const std::string& innermost = "") {
    // The result is one object deeper than the number of wrappers: levels = 2 gives {"children":
    // [{"children": [{}]}]}, three objects. With innermost, the last node becomes the root of that
    // template, so the depth is levels plus the template's own.
    std::string json;
    for (int i = 0; i < levels; ++i) {
        json += R"({"children": [)";
    }
    json += innermost.empty() ? "{}" : R"({"template": ")" + innermost + R"("})";
    for (int i = 0; i < levels; ++i) {
        json += "]}";
    }
    return json;
}

// Building recurses once per level: a deep file must be refused before the stack runs out.
TEST_F(TemplateTest, ObjectsNestedBeyondTheDepthLimitAreRefused) {
    const std::string tooDeep = ": objects nested more than 256 levels deep";
    struct Case {
        const char* name;
        std::string json;
        std::string expected;  // the start of the error; empty: the template loads
    };
    std::string deepestPath;
    // One step for each level below the root. With 256 steps the path names the object at level
    // 257, the first one too deep.
    for (int i = 0; i < Assets::kMaxNodeDepth; ++i) {
        deepestPath += "/children/0";
    }
    dir.Write("templates/tower.json", NestedNodes(199));  // 200 levels
    // 56 wrappers and the tower's 200 levels make 256 and load; 57 make 257 and fail. That path
    // ends at the placing node, 57 steps of "/children/0" at 11 characters each. Twenty thousand
    // levels report the same path as one beyond, so the check has to stop at the limit and not
    // first walk to the bottom.
    const Case cases[] = {
        {"at the limit", NestedNodes(Assets::kMaxNodeDepth - 1), ""},
        {"one beyond", NestedNodes(Assets::kMaxNodeDepth),
         "templates/bad: " + deepestPath + tooDeep},
        {"twenty thousand", NestedNodes(20000), "templates/bad: " + deepestPath + tooDeep},
        {"a template placed at the limit", NestedNodes(56, "templates/tower"), ""},
        {"a template placed beyond it", NestedNodes(57, "templates/tower"),
         "templates/bad: " + deepestPath.substr(0, 57 * 11) +
             "/template: placing templates/tower here nests objects more than 256 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("templates/bad.json", c.json);
        const std::string error = ErrorOf("templates/bad");
        if (c.expected.empty()) {
            EXPECT_EQ(error, "no error");
        } else {
            // The deepest path alone takes 256 * 11 = 2816 characters, so the cut at 4000 still
            // shows it together with the message.
            EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error.substr(0, 4000);
        }
    }
}

// Seven templates each placing the next ten times would build ten million objects.
TEST_F(TemplateTest, ALoadThatWouldBuildTooManyObjectsIsRefused) {
    dir.Write("templates/t0.json", "{}");
    // Each template is its own root plus ten copies of the one below: t1 builds 11 objects, t2
    // builds 111 and t7 would build 11,111,111. The files stay tiny, so their size gives no hint
    // of this.
    for (int level = 1; level <= 7; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i) {
            children += std::string(i > 0 ? ", " : "") + R"({"template": "templates/t)" +
                        std::to_string(level - 1) + R"("})";
        }
        dir.Write("templates/t" + std::to_string(level) + ".json",
                  R"({"children": [)" + children + "]}");
    }
    const std::string error = ErrorOf("templates/t7");
    EXPECT_NE(error.find(": the load would build more than 200000 scene objects"),
              std::string::npos)
        << error;
    // t6 alone would come to 1,111,111 objects, so the limit is already passed within t7's first
    // child. The message names the chain from the outer template inwards; which child of t6 went
    // too far is left open.
    EXPECT_EQ(error.rfind("templates/t7: /children/0/template: cannot instantiate: templates/t6: "
                          "/children/",
                          0),
              0u)
        << error;
    EXPECT_EQ(ErrorOf("templates/t5"), "no error") << "11,111 objects are well within the limit";
}

TEST_F(TemplateTest, NamesFromTheFileAreCutInMessages) {
    const std::string huge(100000, 'N');
    // The limit counts the characters kept; the ellipsis comes on top of it.
    const std::string cut = std::string(kMessageNameLimit, 'N') + "…";
    struct Case {
        const char* name;
        std::string json;
        std::string expected;
    };
    // In the last row offset is a list whose single item is 50,000 lists nested in each other, so
    // the value itself has to be shortened: the message keeps a few brackets from both ends.
    const Case cases[] = {
        {"type", R"({"components": [{"type": ")" + huge + R"("}]})",
         "templates/bad: /components/0/type: unknown component type \"" + cut + "\""},
        {"node key", R"({")" + huge + R"(": 1})", "templates/bad: /" + cut + ": no such node key"},
        {"field", R"({"components": [{"type": "SampleComponent", ")" + huge + R"(": 1}]})",
         "templates/bad: /components/0/" + cut + ": no such field"},
        {"reference",
         R"({"components": [{"type": "SampleComponent", "target": ")" + huge + R"("}]})",
         "templates/bad: /components/0/target: no object at path \"" + cut + "\""},
        {"address", R"({"children": [{"template": ")" + huge + R"("}]})",
         "templates/bad: /children/0/template: cannot instantiate: Invalid asset address \"" + cut +
             "\""},
        {"value",
         R"({"components": [{"type": "SampleComponent", "offset": [)" + std::string(50000, '[') +
             std::string(50000, ']') + "]}]}",
         "templates/bad: /components/0/offset: expected a list of 3 numbers, got "
         "[[[[[[[[[…]]]]]]]]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("templates/bad.json", c.json);
        // Compared whole, not by its start, so text left over behind a cut name would fail the
        // case.
        EXPECT_EQ(ErrorOf("templates/bad"), c.expected);
    }
}

TEST_F(TemplateTest, InstancesOfOtherTemplatesTakeOverrides) {
    dir.Write("templates/gun.json", R"({
      "components": [{"type": "SampleComponent", "count": 1, "target": "Muzzle"}],
      "children": [{"name": "Muzzle", "components": [{"type": "SampleComponent", "count": 2},
                                                      {"type": "SampleComponent", "count": 3}]}]
    })");
    // Override keys are first an object path inside the instance, with "." for its root, then a
    // component type. "#1" picks the second component of that type, counting from 0; without a
    // number the first is meant.
    dir.Write("templates/soldier.json", R"({
      "children": [
        {"name": "Left", "template": "templates/gun", "position": [-1, 0, 0],
         "overrides": {"Muzzle": {"SampleComponent#1": {"count": 30, "target": "Right"}},
                       ".": {"SampleComponent": {"label": "left", "enabled": false}}}},
        {"name": "Right", "template": "templates/gun", "children": [{"name": "Extra"}]}
      ]
    })");
    auto soldier = assets.LoadTemplate("templates/soldier");
    const SceneObject& root = soldier->Prototype();
    const SceneObject* left = root.Find("Left");
    const SceneObject* right = root.Find("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->GetTransform().LocalPosition(), glm::vec3(-1, 0, 0));
    auto* leftGun = left->GetComponent<SampleComponent>();
    EXPECT_EQ(leftGun->label, "left");
    EXPECT_FALSE(leftGun->Enabled());
    // The gun's own "Muzzle" reference was not overridden, so it has to lead to the Muzzle under
    // Left and not to the one in the gun template or under Right.
    EXPECT_EQ(leftGun->target.Get(), left->Find("Muzzle"))
        << "inner references point into the instance";
    auto muzzle = left->Find("Muzzle")->GetComponents<SampleComponent>();
    EXPECT_EQ(muzzle[0]->count, 2);
    EXPECT_EQ(muzzle[1]->count, 30);
    // Right stands after Left in the file, so this reference can be resolved only once both
    // children have been built.
    EXPECT_EQ(muzzle[1]->target.Get(), right) << "override references resolve in the outer asset";
    EXPECT_NE(right->Find("Extra"), nullptr);
    // Right keeps the 3 from the gun file: what Left overrides must not reach the shared template
    // or its other instances.
    EXPECT_EQ(right->Find("Muzzle")->GetComponents<SampleComponent>()[1]->count, 3);
}

TEST_F(TemplateTest, BadOverridesAreReported) {
    // Muzzle exists but has no components, so the same template serves for a missing object and
    // for a missing component.
    dir.Write("templates/gun.json", R"({"children": [{"name": "Muzzle"}]})");
    dir.Write("templates/bad.json",
              R"({"children": [{"template": "templates/gun", "overrides": {"Nowhere": {}}}]})");
    EXPECT_NE(
        ErrorOf("templates/bad").find("/children/0/overrides/Nowhere: the instance has no object"),
        std::string::npos);
    dir.Write("templates/bad.json",
              R"({"children": [{"template": "templates/gun",
                  "overrides": {"Muzzle": {"SampleComponent": {}}}}]})");
    EXPECT_NE(ErrorOf("templates/bad").find("the object has no SampleComponent"),
              std::string::npos);
    // The index is not a number, negative, or too large for 32 bits. Muzzle has no SampleComponent
    // anyway, so getting this message shows that the key's form is checked before the component is
    // looked up.
    for (const char* key :
         {"SampleComponent#x", "SampleComponent#-1", "SampleComponent#99999999999"}) {
        SCOPED_TRACE(key);
        dir.Write("templates/bad.json", std::string(R"({"children": [{"template": "templates/gun",
                      "overrides": {"Muzzle": {")") +
                                            key + R"(": {}}}}]})");
        EXPECT_EQ(ErrorOf("templates/bad"),
                  std::string("templates/bad: /children/0/overrides/Muzzle/") + key +
                      ": expected \"Type\" or \"Type#N\" with N from 0");
    }
}

TEST_F(TemplateTest, TemplatesThatInstantiateThemselvesAreReported) {
    dir.Write("templates/a.json", R"({"children": [{"template": "templates/b"}]})");
    dir.Write("templates/b.json", R"({"children": [{"template": "templates/a"}]})");
    // Loading a leads to b and back to a, which must end in an error and not in endless recursion.
    // The loose search leaves open which of the two files is named as the culprit.
    EXPECT_NE(ErrorOf("templates/a").find("instantiates itself"), std::string::npos);
}

TEST_F(TemplateTest, CloningRemapsInnerReferencesAndKeepsOuterOnes) {
    dir.Write("configs/speed.json", R"({"type": "SampleConfig", "value": 1})");
    dir.Write("templates/unit.json", R"({
      "components": [{"type": "SampleComponent", "target": "Body", "config": "configs/speed",
                      "stages": [{"objects": ["Body"]}]}],
      "children": [{"name": "Body"}]
    })");
    auto unit = assets.LoadTemplate("templates/unit");
    std::unique_ptr<SceneObject> clone = unit->Clone();
    auto* copy = clone->GetComponent<SampleComponent>();
    // A reference into the cloned tree must follow to the clone's own Body; left alone it would
    // still point into the prototype.
    EXPECT_EQ(copy->target.Get(), clone->Find("Body"));
    // The same has to hold for references inside a list of records, so the remapping must descend
    // into nested fields.
    EXPECT_EQ(copy->stages[0].objects[0].Get(), clone->Find("Body"));
    // The config lies outside the cloned tree, so clone and prototype share one object.
    EXPECT_EQ(copy->config.Get(), unit->Prototype().GetComponent<SampleComponent>()->config.Get());
}

TEST_F(TemplateTest, AsynchronousLoadReportsProgressAndFailure) {
    dir.Write("templates/unit.json", R"({"name": "Unit"})");
    dir.Write("templates/broken.json", R"({"name": )");
    auto good = assets.LoadTemplateAsync("templates/unit");
    auto bad = assets.LoadTemplateAsync("templates/broken");
    // An invalid address is refused within the call itself, so this handle is finished at once,
    // while the valid request above still waits for Poll.
    auto invalid = assets.LoadTemplateAsync("../secret");
    EXPECT_FALSE(good->IsDone());
    EXPECT_EQ(good->PercentComplete(), 0.0f);
    EXPECT_TRUE(invalid->IsDone());
    EXPECT_EQ(invalid->Status(), LoadStatus::Failed);
    // Poll is what brings finished loads to their handles. The loop ends when nothing is pending,
    // and the cap keeps a stuck load from hanging the test.
    for (int frame = 0; frame < 1000 && assets.HasPendingLoads(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        assets.Poll();
    }
    EXPECT_EQ(good->Status(), LoadStatus::Succeeded);
    EXPECT_EQ(good->PercentComplete(), 1.0f);
    EXPECT_EQ(good->Result()->Prototype().Name(), "Unit");
    EXPECT_EQ(bad->Status(), LoadStatus::Failed);
    EXPECT_NE(bad->Error().find("templates/broken: malformed JSON"), std::string::npos);
    EXPECT_EQ(bad->Result(), nullptr);
}

TEST_F(TemplateTest, UnusedTemplatesAreReleased) {
    dir.Write("templates/unit.json", R"({"name": "Unit"})");
    auto held = assets.LoadTemplate("templates/unit");
    EXPECT_EQ(assets.ReleaseUnused(), 0u);
    // Equal pointers mean the cache gave out the same template. The extra reference is a temporary
    // that ends with this statement, so the reset below drops the last user outside the cache.
    EXPECT_EQ(assets.LoadTemplate("templates/unit"), held) << "cached while held";
    held.reset();
    EXPECT_EQ(assets.ReleaseUnused(), 1u);
    EXPECT_FALSE(assets.IsCached("templates/unit"));
}

TEST(AssetAddressTest, OnlyPlainRelativePathsAreAddresses) {
    // Dots, dashes, underscores and spaces are fine within a name. Refused are empty, "." and ".."
    // segments, which covers leading, trailing and doubled slashes, and also backslashes, quotes
    // and semicolons.
    const std::pair<const char*, bool> cases[] = {
        {"templates/player", true},
        {"levels/Level 1", true},
        {"a.b/c-d_e", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"a/../b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {"a/./b", false},
        {"a\"b", false},
        {"a;b", false},
    };
    for (const auto& [address, valid] : cases) {
        EXPECT_EQ(IsValidAssetAddress(address), valid) << address;
    }
}

}  // namespace
}  // namespace platform
