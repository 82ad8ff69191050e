// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/background/profile_build.h"

#include "geodesy/plane_geometry.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/numbers.h"

#include <algorithm>
#include <cmath>

namespace tavelcor::profile {

namespace {

// π as the direction of a line is turned into radians.
constexpr double kPi = 3.14159265358979;
// Height drop for curvature and refraction, metres per square kilometre.
constexpr float kCurvatureDrop = 0.0681F;

// Int(v): the largest whole number not above v.
double Int(double v)
{
    return std::floor(v);
}

QString trimmed(double v)
{
    // Str's text with surrounding blanks removed; the handover names and labels use it.
    return platform::Str(v).trimmed();
}

QString joined(double v)
{
    return platform::CStr(v);
}

QString joinedSingle(float v)
{
    return platform::CStrSingle(v);
}

// A distance cut down to whole centimetres.
float centimetres(float metres)
{
    // The product is formed in single precision and floored, so 12.349 m becomes 12.34 m, and a
    // negative value moves down: −0.001 becomes −0.01.
    return static_cast<float>(Int(static_cast<double>(metres * 100.0F)) / 100.0);
}

float lineLength(const RouteLine& line)
{
    return static_cast<float>(geodesy::Inverse(line.x2 - line.x1, line.y2 - line.y1).distance);
}

float pitchFor(float total, const ProfileSettings& settings)
{
    // A set fixed pitch wins. Otherwise the route is split into maxPoints parts, with a maxPoints
    // of 0 or less counting as 1. Any result below kMinPitch is raised to it.
    const float pitch = settings.fixedPitch != 0 ? static_cast<float>(settings.fixedPitch)
                                                 : total / static_cast<float>(std::max(settings.maxPoints, 1));
    return pitch < kMinPitch ? kMinPitch : pitch;
}

// Pitch samples of a line: Int(length / pitch), never below 0.
double pitchSamples(float length, float pitch)
{
    // A 25 m line at pitch 10 gives 2 samples (at 10 and 20 m). A 20 m line also gives 2, the
    // second falling on its end, where the next line's vertex sample lies too.
    return std::max(0.0, Int(static_cast<double>(length / pitch)));
}

Sample vertexSample(const RouteLine& line, int number, float cumulative)
{
    Sample s;
    s.x = static_cast<float>(line.x1);
    s.y = static_cast<float>(line.y1);
    s.distance = centimetres(cumulative);
    // Vertex samples are named by their line's 1-based number, so the end sample (route size + 1)
    // continues the series.
    s.name = trimmed(number);
    return s;
}

void addPitchSamples(std::vector<Sample>& out, const RouteLine& line, float length, float pitch,
                     float cumulative, const QString& name)
{
    // The direction from Inverse is turned into radians; cos gives the X step and sin the Y step.
    const double az = geodesy::Inverse(line.x2 - line.x1, line.y2 - line.y1).angleDeg / 180.0 * kPi;
    const double stepX = std::cos(az) * static_cast<double>(pitch);
    const double stepY = std::sin(az) * static_cast<double>(pitch);
    const auto m = static_cast<int>(pitchSamples(length, pitch));
    for (int k = 1; k <= m; ++k) {
        Sample s;
        // Each point is the start plus k whole steps rather than a running sum, so rounding does
        // not build up along a long line.
        s.x = static_cast<float>(line.x1 + k * stepX);
        s.y = static_cast<float>(line.y1 + k * stepY);
        // The distance is k pitches plus the length of the earlier lines, cut to centimetres like
        // the vertices.
        s.distance = centimetres(static_cast<float>(k) * pitch + cumulative);
        s.name = name;
        out.push_back(std::move(s));
    }
}

QString record(const QString& text)
{
    // Every record ends in CR LF.
    return text + QStringLiteral("\r\n");
}

void appendSampleRecords(QString& out, const ProfilePlan& plan, const ProfileSettings& settings)
{
    const auto& samples = plan.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // In the handover, the height times the scale is the point's first coordinate and the
        // distance its second; points are numbered from 1 in sample order.
        const float x = static_cast<float>(settings.scale) * samples[i].height;
        out += record(QStringLiteral("A01,%1,%2,%3,%4,")
                          .arg(i + 1)
                          .arg(samples[i].name, joinedSingle(x), joinedSingle(samples[i].distance)));
    }
}

void appendLevelRecords(QString& out, const ProfilePlan& plan, const HeightGrid& grid, const ProfileSettings& settings,
                        int first)
{
    // The level lines reach 5 % of the route beyond each end: a 2000 m route runs them from −100
    // to 2100.
    const QString left = joinedSingle(-plan.total / 20.0F);
    const QString right = joined(static_cast<double>(plan.total) * 1.05);
    for (int level = 0; level <= grid.levels; ++level) {
        const int v = grid.minH + grid.step * level;
        const QString name = QStringLiteral("H=") + trimmed(v);
        const QString x = joined(static_cast<double>(settings.scale) * v);
        // Level L uses first + 2L on the left and first + 2L + 1 on the right, plus the same
        // places at those numbers + 100. With first 1201, level 0 writes 1201, 1301, 1202 and
        // 1302.
        const int n = first + 2 * level;
        const auto point = [&](int number, const QString& y) {
            out += record(QStringLiteral("A01,%1,%2,%3,%4,").arg(QString::number(number), name, x, y));
        };
        point(n, left);
        point(n + 100, left);
        point(n + 1, right);
        point(n + 101, right);
    }
}

void appendLabelRecords(QString& out, const ProfilePlan& plan, const HeightGrid& grid, int first)
{
    // Labels sit at the lowest level every step metres from 0 to the total. A 3000 m route has
    // step 500 and 7 labels; 1000 and above are written in km, so 1000 is «L=1km».
    const double step = distanceStep(plan.total);
    int number = first;
    for (int c = 0; c * step <= static_cast<double>(plan.total); ++c, ++number) {
        const double d = c * step;
        const QString label = d >= 1000.0 ? QStringLiteral("L=") + trimmed(d / 1000.0) + QStringLiteral("km")
                                          : QStringLiteral("L=") + trimmed(d) + QStringLiteral("m");
        out += record(QStringLiteral("A01,%1,%2,%3,%4,")
                          .arg(QString::number(number), label, trimmed(grid.minH), trimmed(d)));
    }
}

void appendFigures(QString& out, std::size_t count, const HeightGrid& grid, int first)
{
    // Figure 1 joins every sample in order; figure 2 draws one four-point ring per band between
    // neighbouring levels.
    out += record(QStringLiteral("D00,1,type open,2,"));
    for (std::size_t i = 1; i <= count; ++i)
        out += record(QStringLiteral("B01,%1,,").arg(i));
    out += record(QStringLiteral("D00,2,DL,1,"));
    for (int level = 0; level < grid.levels; ++level) {
        const int j = first + 2 * level;
        // Left and right of level L, then right and left of level L + 1, so the ring runs round
        // the band.
        for (const int n : {j, j + 1, j + 3, j + 2})
            out += record(QStringLiteral("B01,%1,,").arg(n));
    }
    out += record(QStringLiteral("D99,"));
}

}  // namespace

QString hiddenSampleName()
{
    // Pitch samples get this name when pitchPoints is off; fileNames tells them apart from vertex
    // samples by it.
    return QStringLiteral("n_p_m");
}

int sampleLimit(const ProfileSettings& settings)
{
    // At most maxPoints + 1000 samples and never more than kMaxSamples, which lets handoverText
    // start its grid numbers at maxPoints + 1001.
    return std::min(kMaxSamples, settings.maxPoints + 1000);
}

PlanResult planProfile(std::span<const RouteLine> route, const ProfileSettings& settings)
{
    // The line count is checked before any length is computed.
    if (route.size() > static_cast<std::size_t>(kMaxRouteLines))
        return {Refusal::TooManyLines, {}};
    std::vector<float> lengths;
    lengths.reserve(route.size());
    float total = 0.0F;
    for (const RouteLine& line : route) {
        lengths.push_back(lineLength(line));
        total += lengths.back();
    }
    // The negated comparison also refuses a total that is not a number. An empty route is refused
    // here, before route.back() is read below.
    if (route.empty() || !(total >= kMinRouteLength))
        return {Refusal::TooShort, {}};
    const float pitch = pitchFor(total, settings);

    // Counted in double before any sample is made: lines of 25 and 12 m at pitch 10 need 1 + (1 +
    // 2) + (1 + 1) = 6.
    double needed = 1.0;  // the end sample
    for (const float length : lengths)
        needed += 1.0 + pitchSamples(length, pitch);
    if (needed > sampleLimit(settings))
        return {Refusal::TooManySamples, {}};

    ProfilePlan plan;
    plan.total = total;
    plan.pitch = pitch;
    plan.samples.reserve(static_cast<std::size_t>(needed));
    // With pitchPoints on, pitch samples are left unnamed.
    const QString pitchName = settings.pitchPoints ? QString() : hiddenSampleName();
    float cumulative = 0.0F;
    for (std::size_t j = 0; j < route.size(); ++j) {
        // cumulative is the route length before line j.
        if (j > 0)
            cumulative += lengths[j - 1];
        plan.samples.push_back(vertexSample(route[j], static_cast<int>(j) + 1, cumulative));
        addPitchSamples(plan.samples, route[j], lengths[j], pitch, cumulative, pitchName);
    }
    Sample end;
    // The end sample closes the route at the last line's far end, with the whole length as its
    // distance.
    end.x = static_cast<float>(route.back().x2);
    end.y = static_cast<float>(route.back().y2);
    end.distance = centimetres(total);
    end.name = trimmed(static_cast<double>(route.size()) + 1.0);
    plan.samples.push_back(std::move(end));
    return {std::nullopt, std::move(plan)};
}

void applyCurvature(std::vector<Sample>& samples)
{
    for (Sample& s : samples) {
        const float km = s.distance / 1000.0F;
        // The drop is 0.0681 m per km² of distance: at 2 km the height falls by 0.2724 m.
        s.height -= kCurvatureDrop * km * km;
    }
}

HeightGrid heightGrid(std::span<const Sample> samples)
{
    HeightGrid grid;
    if (samples.empty())
        return grid;
    // The extremes are compared on raw heights but kept rounded half to even.
    const auto whole = [](float h) { return platform::roundHalfEven(static_cast<double>(h)); };
    double maxH = whole(samples.front().height);
    double minH = maxH;
    for (const Sample& s : samples) {
        if (s.height > maxH)
            maxH = whole(s.height);
        if (s.height < minH)
            minH = whole(s.height);
    }
    const double d = maxH - minH;
    // Heights 12.4 and 87.6 round to 12 and 88. Their range of 76 takes unit 10, so maxH becomes
    // 90 and minH 10: span 80, step 10, 8 levels.
    const double unit = d < 100.0 ? 10.0 : d < 1000.0 ? 100.0 : 1000.0;
    maxH = Int(maxH / unit) * unit + unit;
    minH = Int(minH / unit) * unit;
    const double span = maxH - minH;
    double step = 1000.0;
    // Heights 140 and 310 give unit 100, maxH 400 and minH 100; span 300 takes step 50 and 6
    // levels.
    if (span <= 100.0) {
        step = 10.0;
    } else if (span <= 250.0) {
        step = 25.0;
        // Only the step 25 case snaps the bounds again, to multiples of 25.
        minH = Int(minH / 25.0) * 25.0;
        maxH = Int(maxH / 25.0) * 25.0 + 25.0;
    } else if (span <= 500.0) {
        step = 50.0;
    } else if (span <= 1000.0) {
        step = 100.0;
    }
    grid.minH = static_cast<int>(minH);
    grid.maxH = static_cast<int>(maxH);
    grid.step = static_cast<int>(step);
    // levels counts the bands; levels + 1 level lines are written.
    grid.levels = static_cast<int>((maxH - minH) / step);
    return grid;
}

double distanceStep(float total)
{
    // Half the route picks the step: a 3000 m route looks up 1500 and gets 500, and from 500000 on
    // the step is 500000.
    const double h = static_cast<double>(total) / 2.0;
    static constexpr struct {
        double below;
        double step;
    } kSteps[] = {{250, 50},     {500, 100},     {1250, 250},     {2500, 500},      {5000, 1000},
                  {12500, 2500}, {25000, 5000},  {50000, 10000},  {100000, 50000}, {500000, 100000}};
    for (const auto& row : kSteps)
        if (h < row.below)
            return row.step;
    return 500000.0;
}

QString handoverText(const ProfilePlan& plan, const HeightGrid& grid, const ProfileSettings& settings)
{
    // Samples use numbers 1 up to at most maxPoints + 1000, so grid points start just above them;
    // plan must come from planProfile with the same settings.
    const int first = settings.maxPoints + 1001;
    QString out;
    out += record(QStringLiteral("Z00,NEW_SIMA 地理院標高API,"));
    out += record(QStringLiteral("G00,01,"));
    out += record(QStringLiteral("A00,"));
    appendSampleRecords(out, plan, settings);
    appendLevelRecords(out, plan, grid, settings, first);
    // Labels take the numbers right after the last level's pair.
    appendLabelRecords(out, plan, grid, first + 2 * (grid.levels + 1));
    out += record(QStringLiteral("A99,"));
    out += record(QStringLiteral("Z00,,"));
    appendFigures(out, plan.samples.size(), grid, first);
    return out;
}

std::vector<QString> fileNames(std::span<const Sample> samples, float pitch)
{
    std::vector<QString> names;
    names.reserve(samples.size());
    int r = 1;
    int k = 1;
    for (const Sample& s : samples) {
        // Only the marker identifies a pitch sample; with pitchPoints on, pitch samples are
        // unnamed and numbered like vertices.
        if (s.name != hiddenSampleName()) {
            names.push_back(trimmed(r));
            ++r;
            k = 1;
        } else {
            // A pitch sample is named after the last numbered sample plus its offset: at pitch 10
            // this gives «1+10», «1+20», then «2»; k restarts after each numbered sample.
            names.push_back(trimmed(r - 1) + QLatin1Char('+') + platform::StrSingle(pitch * k).trimmed());
            ++k;
        }
    }
    return names;
}

QByteArray simaFile(std::span<const Sample> samples, std::span<const QString> names, double originX,
                    double originY)
{
    QString out;
    for (const char* head : {"Z00,ルート,", "G00,01,", "A00,"})
        out += record(QString::fromUtf8(head));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // The origin is added back, so the file holds absolute coordinates; names needs an entry
        // for every sample.
        out += record(QStringLiteral("A01,%1,%2,%3,%4,%5")
                          .arg(QString::number(i + 1), names[i], joined(static_cast<double>(s.x) + originX),
                               joined(static_cast<double>(s.y) + originY), joinedSingle(s.height)));
    }
    // All samples form one figure, in sample order.
    for (const char* line : {"A99,", "Z00,,", "D00,1,ルート,2,"})
        out += record(QString::fromUtf8(line));
    for (std::size_t i = 1; i <= samples.size(); ++i)
        out += record(QStringLiteral("B01,%1,,").arg(i));
    out += record(QStringLiteral("D99,"));
    out += record(QStringLiteral("Z00,,"));
    return platform::toCp932(out);
}

QByteArray csvFile(std::span<const Sample> samples, std::span<const QString> names)
{
    QString out;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // Latitude and longitude are written as the samples hold them; nothing here computes them.
        out += record(QStringLiteral("%1,%2,%3,%4,%5")
                          .arg(QString::number(i + 1), names[i], joined(s.latitudeDeg), joined(s.longitudeDeg),
                               joinedSingle(s.height)));
    }
    return platform::toCp932(out);
}

QString outputBase(const QString& chosenPath)
{
    // A dot counts as an extension only after the last / or \: «dir/route.csv» gives «dir/route»,
    // «a.b\file» stays whole, and with neither found both are −1 and the path stays whole.
    const qsizetype slash = std::max(chosenPath.lastIndexOf(u'/'), chosenPath.lastIndexOf(u'\\'));
    const qsizetype point = chosenPath.lastIndexOf(u'.');
    return point > slash ? chosenPath.left(point) : chosenPath;
}

}  // namespace tavelcor::profile
