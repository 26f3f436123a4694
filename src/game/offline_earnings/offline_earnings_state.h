#pragma once

#include "game/offline_earnings/income_meter.h"
#include "game/offline_earnings/offline_earnings.h"
#include "game/offline_earnings/offline_earnings_config.h"

namespace Modules::MV::OfflineEarnings {

// What the systems of the feature share for one game scene: the designer data, the record as
// stored and the income measured in this session.
struct OfflineEarningsState {
    const OfflineEarningsConfig* config = nullptr;
    OfflineRecord record;
    IncomeMeter meter{300.0, 0.0};
};

}  // namespace Modules::MV::OfflineEarnings
