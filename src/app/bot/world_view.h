#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app::bot {

// Resource kinds by their number in the resources config; money is 0.
constexpr int kMoney = 0;

// What the player can do at an arcade zone.
enum class ZoneUse {
    None,   // nothing for the player (a source that feeds a storage, a cash register)
    Take,   // a storage for employees or a source the player collects from directly
    Put,    // a storage for clients the player stocks
    Bin,    // a garbage bin
    Store,  // the upgrades store: standing on it opens the store's screen
};

// One arcade zone as the bot sees it. Positions are on the ground plane: (world x, world z).
struct Zone {
    std::string name;
    glm::vec2 position{0.0f};
    float radius = 1.0f;
    ZoneUse use = ZoneUse::None;
    bool open = true;         // unlocked and active
    std::map<int, int> held;  // units by kind
    std::map<int, int> room;  // how many more units of a kind fit (Put zones, bins)
    std::vector<int> kinds;   // what it gives (Take) or stores (Put, Bin)
    bool endless = false;     // a direct source: gives without holding
    bool refilled = false;    // an open source keeps it stocked
};

// One unlockable zone's pad and price.
struct Gate {
    std::string name;  // the scene object's name
    glm::vec2 position{0.0f};
    float radius = 1.0f;
    int kind = kMoney;
    int remaining = 0;       // still to pay; 0 once paid
    int instalment = 1;      // the most one payment takes
    bool locked = true;      // false once the zone has opened
    bool unlocking = false;  // paid; the unlock sequence is running
};

// One upgrade the store sells.
struct Offer {
    int upgradeId = 0;
    std::string name;        // its description
    int level = 0;           // bought so far
    int price = -1;          // of the next level; -1 at the top
    bool shown = false;      // its button is on the screen and takes a press
    bool buyable = false;    // the button is enabled
    glm::vec2 button{0.0f};  // the button's centre, screen pixels
};

// The level's upgrades store, when it has one.
struct Store {
    bool present = false;
    std::string name;
    glm::vec2 position{0.0f};
    float radius = 1.0f;
    bool open = false;        // unlocked and active
    bool screenOpen = false;  // the player opened it and its screen shows
    std::vector<Offer> offers;
};

// A market's cash register: where its cashier stands, and how many shoppers come to pay.
struct Register {
    std::string name;
    glm::vec2 cashierPlace{0.0f};
    int waiting = 0;  // shoppers heading for it to pay
    bool open = true;
};

struct Player {
    bool present = false;
    glm::vec2 position{0.0f};
    std::map<int, int> carried;  // units on the player's stack by kind
    std::map<int, int> room;     // how many more units of a kind the player may take
    int money = 0;               // the player's wallet
    float radius = 0.5f;         // of the player's body on the ground
};

// A civilian of the level as the bot sees it, with the pad its reward appears on.
struct CivilianSpot {
    enum class State {
        Captive,    // waits to be rescued: walking near it rescues it
        Thanking,   // rescued; its reward appears in a moment
        RewardOut,  // its reward's pad is out and still holds the coin
        Leaving,    // the coin is taken (or was never there): nothing more to do for it
    };

    glm::vec2 position{0.0f};
    State state = State::Captive;
    std::string rewardName;  // the reward pad's zone, once it is out
    glm::vec2 reward{0.0f};
    float rewardRadius = 0.9f;
};

// A placed wave still waiting in the level: walking into its circle starts a fight.
struct WaveSpot {
    glm::vec2 position{0.0f};
    float radius = 3.0f;
};

// A fight placed in the level and not won yet: walking into its trigger starts it.
struct Fight {
    std::string uid;
    glm::vec2 position{0.0f};
    float radius = 1.0f;
    bool running = false;
};

// How the combat stands: the fights left, whether one holds the player still, and how fit the
// player's side is.
struct Combat {
    std::vector<Fight> fights;
    bool held = false;          // movement is stopped by a fight (a wave or the dark)
    float playerHealth = 1.0f;  // share of the maximum
    // The player's health is coming back (after a won wave); nothing else restores it, nor
    // stands a fallen ally up, but a won wave or a respawn.
    bool playerRecovering = false;
    int allies = 0;
    int alliesDown = 0;
};

// Which part of the round flow is on screen.
enum class Screen {
    None,
    TapToStart,
    ConsentQuestion,
    WelcomeBack,
    Gameplay,
    RoundCompleted,
    RoundFailed
};

// The joystick's settings and where its centre is now, in screen pixels.
struct Stick {
    float radius = 128.0f;
    bool dynamic = false;
    float moveThreshold = 0.0f;  // in radii
    float deadZone = 0.0f;       // in radii
    glm::vec2 centre{0.0f};
};

// The settings screen's controls the bot uses, each with whether a press at its centre reaches it.
struct SettingsControls {
    bool shown = false;  // the settings screen is open
    bool hasOpen = false;
    glm::vec2 open{0.0f};  // the HUD's settings button
    bool hasConsentSwitch = false;
    glm::vec2 consentSwitch{0.0f};
    bool hasClose = false;
    glm::vec2 close{0.0f};
};

// Everything the bot reads from the game in one frame.
struct WorldView {
    double time = 0.0;      // game time, seconds
    double realTime = 0.0;  // unscaled time, seconds
    Screen screen = Screen::None;
    // The control to tap on this screen (tap-to-start area, "Next" or "Retry"), when one is
    // shown and takes a press at its centre.
    bool hasButton = false;
    glm::vec2 button{0.0f};
    // On the analytics question, `button` is its "Yes" and this its "No".
    glm::vec2 no{0.0f};
    // A level was spawned since the last frame: the level root's name.
    std::string levelSpawned;
    SettingsControls settings;  // read during play
    Player player;
    std::vector<Zone> zones;
    std::vector<Gate> gates;
    Store store;
    std::vector<CivilianSpot> civilians;
    std::vector<WaveSpot> waves;
    std::vector<Register> registers;
    Stick stick;
    Combat combat;
    glm::vec2 screenSize{540.0f, 960.0f};
};

// How many units of `kind` the player has to pay with: the wallet for money, else the stack.
inline int Available(const Player& player, int kind) {
    if (kind == kMoney) {
        return player.money;
    }
    auto found = player.carried.find(kind);
    return found != player.carried.end() ? found->second : 0;
}

inline int Count(const std::map<int, int>& counts, int kind) {
    auto found = counts.find(kind);
    return found != counts.end() ? found->second : 0;
}

}  // namespace app::bot
