#pragma once

#include "headless/Career.h"

#include <cstdio>
#include <vector>

/// The same careers played in sessions of another length and spacing, in brief.
struct CareerRhythm {
    double sessionMinutes = 0, gapHours = 0;
    int careers = 0, finished = 0;
    double medianHours = 0, slowestHours = 0;
};

/// The figures of many careers: the tables per player level, per city and per fight, the walls,
/// where careers got stuck, a line per other rhythm, "battles lost: P %" and the closing line
/// "careers finished: K of N, median H h, slowest H h" (play hours of the finished careers).
class CareerReport {
public:
    CareerReport(std::vector<CareerRecord> records, std::vector<CareerFight> fights);

    /// The same careers in sessions of sessionMinutes, gapHours apart, for the summary.
    void addRhythm(double sessionMinutes, double gapHours, const std::vector<CareerRecord>& records);

    int finished() const;
    /// The share of all battles of all careers that were lost, 0 to 1 (0 without battles).
    double lossShare() const;
    /// Play hours of the finished careers: the median and the slowest (0 when none finished).
    double medianHours() const;
    double slowestHours() const;
    /// A fight's first-try win rate over the careers that tried it (0 to 1), or −1 when none did.
    double firstTryRate(int fight) const;
    /// The fights whose first-try win rate is below 30 % right after a fight of the same mode
    /// above 90 %.
    std::vector<int> walls() const;

    void print(std::FILE* out) const;
    /// Every career's progress as one JSON object: per career the seed, whether it finished, its
    /// play hours and the play hours at which it reached each level, opened and cleared each
    /// city and took each city of the two conquest modes (null: never).
    void writeCurves(std::FILE* out) const;

private:
    void printLevels(std::FILE* out) const;
    void printCities(std::FILE* out) const;
    void printFights(std::FILE* out) const;

    std::vector<CareerRecord> m_records;
    std::vector<CareerFight> m_fights;
    std::vector<CareerRhythm> m_rhythms;
};
