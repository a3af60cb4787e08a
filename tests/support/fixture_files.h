// Reading the reference fixtures under tests/data/: text files of one record a line (CR LF or
// LF), where empty lines and lines that start with '#' are notes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// The records of tests/data/<relativePath> in file order. An unreadable file gives none; callers
// assert on the count they expect.
inline std::vector<std::string> FixtureLines(const std::string &relativePath)
{
    std::ifstream in(std::string(VELMIRO_TEST_DATA_DIR) + "/" + relativePath);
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

// The comma-separated fields of each record of a table fixture, without its first record (the
// column names).
inline std::vector<std::vector<std::string>> FixtureRows(const std::string &relativePath)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = FixtureLines(relativePath);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        std::stringstream ss(lines[i]);
        std::string field;
        while (std::getline(ss, field, ','))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace testsupport
