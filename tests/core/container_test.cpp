/*
 * Checks how containers bind objects by type, look them up through a chain of parents and fill the
 * Inject fields of other objects. The first tests use bare Container objects. The host tests go
 * through scene components: a host's installers register components, which bind themselves, and
 * lookups that fail pass from a plain host to the scene container and on to the app container.
 * Both of those are static instances, so they are reset after each host test.
 */
#include "core/container/container.h"

#include <gtest/gtest.h>

#include "core/container/container_host.h"
#include "core/container/installers.h"
#include "support/runtime_fixture.h"

namespace Modules::Core {
namespace {

struct Wallets {
    int balance = 0;
};
struct Progress {};

// Names its own fields to the injector. Only fields passed to inject are filled.
class Shop : public IInjectable {
public:
    Inject<Wallets> _wallets;
    void InjectFields(Injector& inject) override { inject(_wallets); }
};

class BigShop : public Shop {
public:
    Inject<Progress> _progress;
    void InjectFields(Injector& inject) override {
        // The base class fields are filled by this call; without it _wallets would stay empty in a
        // BigShop.
        Shop::InjectFields(inject);
        inject(_progress);
    }
};

class Counter : public IInitializable {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

// Meant for a container chain without a Progress. If one is found, the fallback text comes back
// and the comparison in the test fails.
std::string MissingMessage(IContainer& container) {
    try {
        container.Component<Progress>();
    } catch (const InjectorException& error) {
        return error.what();
    }
    return "no exception";
}

TEST(ContainerTest, BindingTheSameTypeTwiceKeepsTheSecond) {
    Container container;
    Wallets first{1};
    Wallets second{2};
    container.Bind(first);
    container.Bind(second);
    EXPECT_EQ(container.Component<Wallets>().balance, 2);
}

TEST(ContainerTest, MissesGoUpTheChainAndAreReportedByFullName) {
    Container top;
    Wallets wallets{5};
    top.Bind(wallets);
    // Holds a pointer to its parent, so the parent is declared first and destroyed last.
    Container scene(&top);
    EXPECT_EQ(&scene.Component<Wallets>(), &wallets);
    EXPECT_EQ(MissingMessage(scene),
              "Modules::Core::(anonymous namespace)::Progress is not at container");
    // The safe lookup reports a miss through its return value and leaves the pointer null, where
    // Component throws.
    Progress* progress = nullptr;
    EXPECT_FALSE(scene.SafeGetComponent(progress));
    EXPECT_EQ(progress, nullptr);
    Wallets* found = nullptr;
    EXPECT_TRUE(scene.SafeGetComponent(found));
    EXPECT_EQ(found, &wallets);
}

TEST(ContainerTest, InjectFillsTheRunTimeClassOrTheNamedClass) {
    Container container;
    Wallets wallets;
    Progress progress;
    container.Bind(wallets);
    container.Bind(progress);
    BigShop shop;
    // The cast hides the class from the compiler, so _progress can only be filled through the
    // virtual InjectFields of BigShop.
    container.Inject(static_cast<IInjectable&>(shop));
    EXPECT_EQ(shop._wallets.Get(), &wallets);
    EXPECT_EQ(shop._progress.Get(), &progress) << "Inject(object) uses the run-time class";

    BigShop partial;
    container.Inject<Shop>(partial);
    EXPECT_EQ(partial._wallets.Get(), &wallets);
    EXPECT_EQ(partial._progress.Get(), nullptr) << "Inject<T> uses the fields of T only";

    Container empty;
    BigShop lonely;
    // This container has no bindings and no parent, so the first field already fails.
    EXPECT_THROW(empty.Inject(lonely), InjectorException);
}

TEST(ContainerTest, InitInjectsBoundObjectsThenRunsInitializablesOnce) {
    Container container;
    Wallets wallets;
    auto shop = std::make_shared<Shop>();
    Counter counter;
    container.Bind(wallets);
    container.Bind<Shop>(shop);
    container.RegisterInitializable(counter);
    container.RegisterInitializable(counter);  // duplicates allowed
    container.Init();
    // The second Init must do nothing: two registrations in one pass give 2, while a repeated pass
    // would give 4.
    container.Init();
    EXPECT_EQ(shop->_wallets.Get(), &wallets);
    EXPECT_EQ(counter.inits, 2);
    EXPECT_TRUE(container.IsInstalled());
}

// Binds one Wallets when registered.
class WalletsComponent : public platform::SceneComponent, public IComponent {
public:
    // The 7 differs from the default balance of 0, so a lookup that yields it must have reached
    // this object.
    Wallets wallets{7};
    void Register(IContainer& container) override { container.Bind(wallets); }
};

class ContainerHostTest : public testing_support::RuntimeFixture {
protected:
    void TearDown() override {
        AppContainer::ResetInstance();
        SceneContainer::ResetInstance();
    }
};

TEST_F(ContainerHostTest, SceneContainerFallsBackToTheAppContainer) {
    platform::SceneObject& appObject = AddObject("App");
    auto& app = appObject.AddComponent<AppContainer>();
    auto& installer = appObject.AddComponent<ComponentInstaller>();
    auto& walletsComponent = appObject.AddComponent<WalletsComponent>();
    // The installer lists the component and the host lists the installer. Both links must be in
    // place before Init.
    installer._sceneComponents.push_back(
        platform::Ref<platform::SceneComponent>(&walletsComponent));
    app._componentInstallers.push_back(platform::Ref<AComponentInstaller>(&installer));
    app.Init();
    EXPECT_EQ(AppContainer::Instance(), &app);
    EXPECT_EQ(appObject.GetScene(), &Run().Scenes().Persistent()) << "kept across scene loads";
    EXPECT_EQ(&app.Component<platform::SceneObject>(), &appObject);

    auto& scene = AddObject("Scene").AddComponent<SceneContainer>();
    scene.Init();
    EXPECT_EQ(SceneContainer::Instance(), &scene);
    // The scene container has no Wallets of its own, so this value comes from the app container.
    EXPECT_EQ(scene.Component<Wallets>().balance, 7);
    EXPECT_EQ(&scene.Component<platform::SceneObject>(), &scene.GetObject()) << "own binding first";

    auto& plain = AddObject("Plain").AddComponent<ContainerHost>();
    // This host has no installers, so its lookup passes through the scene container and ends at
    // the app container.
    plain.Install();
    EXPECT_EQ(plain.Component<Wallets>().balance, 7) << "plain hosts ask the scene container";
}

TEST_F(ContainerHostTest, AnInstallerEntryThatIsNoComponentStopsTheInstallation) {
    platform::SceneObject& object = AddObject("App");
    auto& host = object.AddComponent<ContainerHost>();
    auto& installer = object.AddComponent<ComponentInstaller>();
    auto& good = object.AddComponent<WalletsComponent>();
    auto& bad = object.AddComponent<platform::SceneComponent>();
    // The valid component stands first, so its binding is already done when the second entry,
    // which is no IComponent, makes Install throw.
    installer._sceneComponents = {platform::Ref<platform::SceneComponent>(&good),
                                  platform::Ref<platform::SceneComponent>(&bad)};
    host._componentInstallers.push_back(platform::Ref<AComponentInstaller>(&installer));
    EXPECT_THROW(host.Install(), InvalidCastError);
    EXPECT_EQ(host.Component<Wallets>().balance, 7) << "the container stays partly filled";
}

}  // namespace
}  // namespace Modules::Core
