// The economy's debug lines: their exact texts, and silence while switched off.
#include "arcade_fixture.h"

#include "platform/log/log.h"

namespace arcade_tests {
namespace {

// Compares the printer's output with whole expected lists, so a missing, extra or reordered line
// fails as much as a wrong word. Lines keeps only Info entries from a log capture, which leaves
// warnings and errors out of the comparison. The printer's switch is static, so tests turn it on
// just around the calls whose lines they want. One test reaches the printer through a real
// transfer, one calls it directly, and one checks that the switch follows the config.
class DebugPrinterTest : public ArcadeFixture {
protected:
    std::vector<std::string> Lines(const platform::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.level == platform::LogLevel::Info) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }
};

TEST_F(DebugPrinterTest, ATransferWritesLostSourceReceivedAndTargetLines) {
    StartGroup();
    const Entity shelf = MakeHolder({.id = "shelf"});
    // Two units leave one on the shelf after the transfer, so its listing is not empty. The 40
    // frames let the stock settle before printing is on.
    Stock(shelf, kSupplies, 2);
    Steps(40);
    const Entity player = MakeHolder({.id = "player"});
    world.Add<PlayerInteractorTag>(player);
    Inventory(player).AddResource(kMoney, 10);  // money is left out of the player's listing

    // Printing starts only now, so stocking the shelf and giving the money add no lines to the
    // capture.
    ArcadeIdleMechanicDebugPrinter::SetActive(true);
    platform::LogCapture log;
    RequestTransfer(world, shelf, player, kSupplies);
    Step();
    ArcadeIdleMechanicDebugPrinter::SetActive(false);

    // The loser's pair of lines comes before the receiver's. The shelf goes from 2 to 1 and the
    // player from 0 to 1. Adjacent literals join, so the list has four entries.
    const std::vector<std::string> expected = {
        "<color=green>(inventory ID: shelf) lost `1` of Supplies (resource ID: 1)</color>",
        "(inventory ID: shelf) update! Click to view inventory info.\n-> 1 of Supplies (resource "
        "ID: 1) ",
        "<color=green>(inventory ID: player) received `1` of Supplies (resource ID: 1)</color>",
        "(inventory ID: player) update! Click to view inventory info.\n-> 1 of Supplies (resource "
        "ID: 1) ",
    };
    EXPECT_EQ(Lines(log), expected);
}

TEST_F(DebugPrinterTest, OtherLinesAndSilenceWhileOff) {
    StartGroup();
    const Entity shelf = MakeHolder({.id = "shelf"});
    platform::LogCapture log;
    // The same capture stays open for the second half, so its exact list also proves that these
    // calls left nothing behind.
    ArcadeIdleMechanicDebugPrinter::PrintGatheringStepComplete(Inventory(shelf));
    ArcadeIdleMechanicDebugPrinter::PrintPlayerMoneyAmount(*wallets);
    EXPECT_TRUE(Lines(log).empty());

    ArcadeIdleMechanicDebugPrinter::SetActive(true);
    // Printing is already on here, and the list below has a single wallet line, so setting the
    // amount prints nothing by itself.
    wallets->Player().SetAmount(42);
    ArcadeIdleMechanicDebugPrinter::PrintGatheringStepComplete(Inventory(shelf));
    ArcadeIdleMechanicDebugPrinter::PrintRewardStepComplete(Inventory(shelf));
    ArcadeIdleMechanicDebugPrinter::PrintPlayerMoneyAmount(*wallets);
    ArcadeIdleMechanicDebugPrinter::SetActive(false);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              "(inventory ID: shelf) completed gathering step!",
                              "(inventory ID: shelf) completed reward step!",
                              "Player's wallet update! Money amount in the player's wallet: 42",
                          }));
}

TEST_F(DebugPrinterTest, TheFirstLoadCopiesTheConfigsSwitch) {
    // The runtime has not started yet, so StartGroup loads this file instead of the default. SetUp
    // turned the switch off, so finding it on shows that the config set it.
    dir.Write("configs/resources.json",
              R"({"type": "ResourcesConfig", "isDebugPrintingEnabled": true})");
    StartGroup();
    EXPECT_TRUE(ArcadeIdleMechanicDebugPrinter::IsActive());
}

}  // namespace
}  // namespace arcade_tests
