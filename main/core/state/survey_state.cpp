// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/state/survey_state.h"

#include "main/core/state/group_tables.h"

namespace tavelcor {

namespace {

// Applies f to every table of the group, so that allocation and reset
// cannot miss one.
template <typename F>
void forEachTable(F&& f)
{
    f(GpsX), f(GpsY), f(CalcPickList), f(SightList), f(AreaX), f(AreaY);
}

}  // namespace

void allocateSurveyState()
{
    forEachTable([](auto& table) { table.allocate(); });
}

void resetSurveyState()
{
    allocateSurveyState();
    forEachTable([](auto& table) { table.reset(); });
    surveyValues = SurveyValues{};
}

}  // namespace tavelcor
