// Reads a reference fixture of tests/data/calendar: one record per line, '#' lines are notes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calendar_test {

inline std::vector<std::string> FixtureLines(const std::string &name)
{
    std::ifstream in(std::string(VELMIRO_TEST_DATA_DIR) + "/calendar/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}

}  // namespace calendar_test
