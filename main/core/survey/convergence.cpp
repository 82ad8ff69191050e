// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/survey/convergence.h"

#include <optional>
#include <string_view>

#include "geodesy/plane_rectangular.h"
#include "platform/core/prompt/prompter.h"

namespace tavelcor::survey {

QString convergenceFailureText()
{
    // The view's length is passed explicitly, so the message text need not end in a zero
    // character.
    const std::string_view text = geodesy::kConvergenceFailureMessage;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

double Convergence(double x, double y, int zone)
{
    const std::optional<double> gamma = geodesy::Convergence(x, y, zone);
    if (gamma)
        return *gamma;
    platform::MsgBox(convergenceFailureText(), platform::MsgButtons::OkOnly);
    // A failure thus turns tiles by nothing, exactly as on the central meridian.
    return 0;
}

}  // namespace tavelcor::survey
