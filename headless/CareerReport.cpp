/*
 * Turns the records of many simulated careers into Markdown tables, summary lines and a JSON
 * object of progress curves. Times are kept in seconds and converted to hours on output, and a
 * negative time means the career never got there: median drops such values, the tables show a dash
 * and the JSON null. print runs the level, city and fight tables and then the summaries; the
 * per-row averages all pass through averageOf and printAverage. Rhythms added with addRhythm are
 * reduced to a few figures at once and appear only as lines in print.
 */
#include "headless/CareerReport.h"

#include <algorithm>

namespace {
// Both limits are exclusive in walls(): a rate of exactly 0.3 is no wall.
constexpr double kWallBelow = 0.3, kWallAfter = 0.9;
// Indexed by a fight's mapMode, so the order must follow the mode numbers.
constexpr const char* kModes[] = {"stage", "country", "three-country"};

double hours(double seconds) { return seconds / 3600; }

/// The median of the values at or above 0 (−1 when there are none).
double median(std::vector<double> values) {
    // Takes its argument by value, so filtering and sorting leave the caller's list alone.
    // Dropping the negatives first means 3, -1 and 5 give 4, the median of those who got there.
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // With an even count the two middle values are averaged: 2, 4, 10, 20 give 7.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string hoursCell(double seconds) {
    // Tested before conversion, so median's -1 for "nobody" becomes a dash; 5400 seconds print as
    // 1.5.
    if (seconds < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", hours(seconds));
    return text;
}

/// Averages of the tallies of one row over the careers that reached it.
struct RowAverage {
    int careers = 0;
    double battles = 0, losses = 0, seconds = 0, silverIn = 0, silverOut = 0, premiumIn = 0, premiumOut = 0;
    double strength = 0;
};

// pick returns a career's tally for the row, or null to leave that career out. The sums become
// means over the careers counted, not over all records.
template <class Pick> RowAverage averageOf(const std::vector<CareerRecord>& records, Pick pick) {
    RowAverage a;
    std::vector<double> strengths;
    for (const CareerRecord& r : records) {
        const CareerTally* t = pick(r);
        if (!t) continue;
        ++a.careers;
        a.battles += t->battles;
        a.losses += t->losses;
        a.seconds += t->seconds;
        a.silverIn += double(t->silverIn);
        a.silverOut += double(t->silverOut);
        a.premiumIn += double(t->premiumIn);
        a.premiumOut += double(t->premiumOut);
        strengths.push_back(double(t->strength));
    }
    // Guards the division; a row no career reached stays all zeros, with careers at 0 for the
    // caller to test.
    if (a.careers) {
        for (double* v :
             {&a.battles, &a.losses, &a.seconds, &a.silverIn, &a.silverOut, &a.premiumIn, &a.premiumOut})
            *v /= a.careers;
        // Strength is a median where the other figures are means, so a few extreme teams don't
        // shift it.
        a.strength = median(strengths);
    }
    return a;
}

// Writes the nine cells that end a row; the caller has already printed the leading columns and the
// bar before them. The order must match kTallyHeader.
void printAverage(std::FILE* out, const RowAverage& a) {
    std::fprintf(out, " %d | %.1f | %.1f | %.2f | %.0f | %.0f | %.0f | %.0f | %.0f |\n", a.careers, a.battles,
                 a.losses, hours(a.seconds), a.silverIn, a.silverOut, a.premiumIn, a.premiumOut, a.strength);
}

// Continues a header line begun by the caller, which supplies its own columns first. Header, rule
// and printAverage must keep the same number of columns.
constexpr const char* kTallyHeader =
    " careers | battles | lost | play h | silver in | silver out | premium in | premium out | strength |\n";
constexpr const char* kTallyRule = "---|---|---|---|---|---|---|---|---|\n";
} // namespace

// fights is indexed by fight number: walls and printFights read kCareerFights entries, so a
// shorter list serves only the figures that don't touch it.
CareerReport::CareerReport(std::vector<CareerRecord> records, std::vector<CareerFight> fights)
    : m_records(std::move(records)), m_fights(std::move(fights)) {}

void CareerReport::addRhythm(double sessionMinutes, double gapHours,
                             const std::vector<CareerRecord>& records) {
    // A temporary report reuses the same formulas. Its empty fight list is fine because finished,
    // medianHours and slowestHours read only the records.
    const CareerReport careers(records, {});
    m_rhythms.push_back({sessionMinutes, gapHours, int(records.size()), careers.finished(),
                         careers.medianHours(), careers.slowestHours()});
}

double CareerReport::lossShare() const {
    // Battles are pooled, so long careers weigh more: 10 lost of 100 and 50 lost of 300 give 60 /
    // 400 = 0.15, not the mean of the two shares.
    long battles = 0, losses = 0;
    for (const CareerRecord& r : m_records) {
        battles += r.battles;
        losses += r.losses;
    }
    return battles ? double(losses) / double(battles) : 0;
}

int CareerReport::finished() const {
    return int(
        std::count_if(m_records.begin(), m_records.end(), [](const CareerRecord& r) { return r.finished; }));
}

double CareerReport::medianHours() const {
    std::vector<double> seconds;
    for (const CareerRecord& r : m_records)
        if (r.finished) seconds.push_back(r.seconds);
    // Returns 0 here rather than passing on median's -1, which would become a small negative
    // number of hours.
    return seconds.empty() ? 0 : hours(median(seconds));
}

double CareerReport::slowestHours() const {
    double slowest = 0;
    for (const CareerRecord& r : m_records)
        if (r.finished) slowest = std::max(slowest, r.seconds);
    return hours(slowest);
}

double CareerReport::firstTryRate(int fight) const {
    int tried = 0, won = 0;
    for (const CareerRecord& r : m_records) {
        const int8_t first = r.firstTry[size_t(fight)];
        // Untried careers count in neither figure: of ten careers, eight that tried and six that
        // won at first give 0.75.
        tried += first != kUntried ? 1 : 0;
        won += first == kFirstWon ? 1 : 0;
    }
    return tried ? double(won) / tried : -1;
}

std::vector<int> CareerReport::walls() const {
    std::vector<int> found;
    // Rate and mode of the last fight that had one. The starting -1 can't exceed kWallAfter, so
    // the first fight is never a wall.
    double previous = -1;
    int previousMode = -1;
    for (int f = 0; f < kCareerFights; ++f) {
        // Skipped fights leave previous as it was, so the comparison reaches back over them to the
        // last fight with a rate.
        if (!m_fights[size_t(f)].record) continue;
        const double rate = firstTryRate(f);
        if (rate < 0) continue;
        // Rates of 0.95 then 0.25 within a mode make a wall; 0.95, 0.6, 0.2 don't, as only
        // neighbours are compared. A drop where the mode changes doesn't count.
        if (m_fights[size_t(f)].mapMode == previousMode && previous > kWallAfter && rate < kWallBelow)
            found.push_back(f);
        previous = rate;
        previousMode = m_fights[size_t(f)].mapMode;
    }
    return found;
}

void CareerReport::printLevels(std::FILE* out) const {
    std::fprintf(out, "\n| Level | reached at h (median) |%s|---|---|%s", kTallyHeader, kTallyRule);
    for (int level = 1; level < kCareerLevels; ++level) {
        std::vector<double> reached;
        // Careers that never reached the level add a negative value, which median drops.
        for (const CareerRecord& r : m_records)
            reached.push_back(r.levelReachedAt[size_t(level)]);
        const RowAverage a = averageOf(m_records, [level](const CareerRecord& r) -> const CareerTally* {
            return r.levelReachedAt[size_t(level)] >= 0 ? &r.levels[size_t(level)] : nullptr;
        });
        // The table ends at the first level no career reached.
        if (!a.careers) break;
        std::fprintf(out, "| %d | %s |", level, hoursCell(median(reached)).c_str());
        printAverage(out, a);
    }
}

void CareerReport::printCities(std::FILE* out) const {
    std::fprintf(out,
                 "\n| City | opened at h | cleared at h | country taken at h | three-country taken at h |%s"
                 "|---|---|---|---|---|%s",
                 kTallyHeader, kTallyRule);
    for (int city = 0; city < kCareerCities; ++city) {
        std::vector<double> opened, cleared, country, three;
        for (const CareerRecord& r : m_records) {
            opened.push_back(r.cityOpenedAt[size_t(city)]);
            cleared.push_back(r.cityClearedAt[size_t(city)]);
            country.push_back(r.conqueredAt[size_t(city)]);
            // conqueredAt holds two runs of kCareerCities entries: the country mode first, then
            // the three-country mode.
            three.push_back(r.conqueredAt[size_t(kCareerCities + city)]);
        }
        const RowAverage a =
            averageOf(m_records, [city](const CareerRecord& r) { return &r.cities[size_t(city)]; });
        std::fprintf(out, "| %d | %s | %s | %s | %s |", city, hoursCell(median(opened)).c_str(),
                     hoursCell(median(cleared)).c_str(), hoursCell(median(country)).c_str(),
                     hoursCell(median(three)).c_str());
        printAverage(out, a);
    }
}

void CareerReport::printFights(std::FILE* out) const {
    // Computed once, as walls() goes through all fights and records; the loop below only looks
    // fights up in it.
    const std::vector<int> wallList = walls();
    std::fprintf(out,
                 "\n| Mode | City | Stage | Name | tried by | first tried at h | first-try win rate | wall "
                 "|\n|---|---|---|---|---|---|---|---|\n");
    for (int f = 0; f < kCareerFights; ++f) {
        const CareerFight& fight = m_fights[size_t(f)];
        if (!fight.record) continue;
        int tried = 0;
        std::vector<double> triedAt;
        for (const CareerRecord& r : m_records) {
            tried += r.firstTry[size_t(f)] != kUntried ? 1 : 0;
            triedAt.push_back(r.firstTriedAt[size_t(f)]);
        }
        const double rate = firstTryRate(f);
        const bool wall = std::find(wallList.begin(), wallList.end(), f) != wallList.end();
        // The rate is rounded to a whole percent by adding 0.5 before the cut: 0.667 prints as 67.
        // The temporary string behind c_str() lives until the call has returned.
        std::fprintf(out, "| %s | %d | %d | %s | %d | %s | %s | %s |\n", kModes[fight.mapMode], fight.city,
                     fight.stage, fight.name.c_str(), tried, hoursCell(median(triedAt)).c_str(),
                     rate < 0 ? "-" : std::to_string(int(rate * 100 + 0.5)).c_str(), wall ? "WALL" : "");
    }
    std::fprintf(out, "\nwalls: %zu\n", wallList.size());
}

void CareerReport::print(std::FILE* out) const {
    printLevels(out);
    printCities(out);
    printFights(out);
    for (const CareerRecord& r : m_records)
        if (!r.finished)
            std::fprintf(out, "seed %u stuck after %.1f play h: %s\n", r.seed, hours(r.seconds), r.stuck);
    for (const CareerRhythm& rhythm : m_rhythms)
        std::fprintf(
            out, "%g-minute sessions, %g h gaps: careers finished: %d of %d, median %.1f h, slowest %.1f h\n",
            rhythm.sessionMinutes, rhythm.gapHours, rhythm.finished, rhythm.careers, rhythm.medianHours,
            rhythm.slowestHours);
    std::fprintf(out, "battles lost: %.1f %%\n", 100 * lossShare());
    std::fprintf(out, "careers finished: %d of %zu, median %.1f h, slowest %.1f h\n", finished(),
                 m_records.size(), medianHours(), slowestHours());
}

namespace {
// Writes one JSON array member in hours, with null for negative times. first and count pick a part
// of the array, and first + count must not exceed N. The separator goes before each element but
// the first, so none trails.
template <size_t N>
void writeHours(std::FILE* out, const char* name, const std::array<double, N>& seconds, size_t first = 0,
                size_t count = N) {
    std::fprintf(out, "\"%s\": [", name);
    for (size_t k = first; k < first + count; ++k)
        if (seconds[k] < 0)
            std::fprintf(out, "%snull", k > first ? ", " : "");
        else
            std::fprintf(out, "%s%.3f", k > first ? ", " : "", hours(seconds[k]));
    std::fprintf(out, "]");
}
} // namespace

void CareerReport::writeCurves(std::FILE* out) const {
    std::fprintf(out, "{\"careers\": [\n");
    for (size_t n = 0; n < m_records.size(); ++n) {
        const CareerRecord& r = m_records[n];
        std::fprintf(out, "{\"seed\": %u, \"finished\": %s, \"hours\": %.3f, ", r.seed,
                     r.finished ? "true" : "false", hours(r.seconds));
        writeHours(out, "level", r.levelReachedAt);
        std::fprintf(out, ", ");
        writeHours(out, "opened", r.cityOpenedAt);
        std::fprintf(out, ", ");
        writeHours(out, "cleared", r.cityClearedAt);
        std::fprintf(out, ", ");
        // The two halves of conqueredAt become separate arrays, split at kCareerCities just as in
        // printCities.
        writeHours(out, "country", r.conqueredAt, 0, kCareerCities);
        std::fprintf(out, ", ");
        writeHours(out, "three", r.conqueredAt, kCareerCities, kCareerCities);
        // No comma after the last career, since JSON doesn't allow a trailing one. Without careers
        // the list is simply empty and the object still valid.
        std::fprintf(out, "}%s\n", n + 1 < m_records.size() ? "," : "");
    }
    std::fprintf(out, "]}\n");
}
