// Small helpers shared by the engine's tests: published instants are Julian Days, the engine
// counts days from 30 December 1899.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace astronomy::test {

inline constexpr double kJulianDayOffset = 2415018.5;
inline constexpr double kMinute = 1.0 / 1440.0;
inline constexpr double kArcsecond = 1.0 / 3600.0;

inline double CountOfJD(double jd) { return jd - kJulianDayOffset; }

// Rows of a comma-separated fixture under tests/data/astronomy/, without '#' comments and the
// header line. An unreadable file gives no rows; callers assert on the count they expect.
inline std::vector<std::vector<std::string>> ReadFixture(const std::string &name)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(std::string(VELMIRO_TEST_DATA_DIR) + "/astronomy/" + name);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace astronomy::test
