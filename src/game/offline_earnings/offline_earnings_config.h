#pragma once

#include <string>

#include "platform/core/object.h"

namespace Modules::MV::OfflineEarnings {

// Designer data of the earnings paid for time spent away from the game.
class OfflineEarningsConfig final : public platform::Object {
public:
    // Time away counted at most; longer absences pay the same.
    double _maxAwaySeconds = 2.0 * 60.0 * 60.0;
    // Absences shorter than this pay nothing (a quick switch to another app).
    double _minAwaySeconds = 2.0 * 60.0;
    // Share of the income rate earned while away.
    double _efficiency = 0.3;
    // The income rate is measured over this much of the latest play.
    double _incomeWindowSeconds = 5.0 * 60.0;
    // How often, in seconds of play, the moment of play is saved (besides exits).
    double _savePeriodSeconds = 60.0;
    // How long the welcome-back amount counts up.
    double _countUpSeconds = 1.2;

    template <class V>
    void Fields(V& v) {
        v("_maxAwaySeconds", _maxAwaySeconds);
        v("_minAwaySeconds", _minAwaySeconds);
        v("_efficiency", _efficiency);
        v("_incomeWindowSeconds", _incomeWindowSeconds);
        v("_savePeriodSeconds", _savePeriodSeconds);
        v("_countUpSeconds", _countUpSeconds);
    }

    // The first field that no run can work with, as "<field> <why>"; empty when all are usable.
    std::string Problem() const;
};

}  // namespace Modules::MV::OfflineEarnings
