#pragma once
// What every window's layout table must hold, whatever its rows: a parent comes before its children
// (a frontend builds the rows in order) and no name is used twice (controls are found by name).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

template <class TRow>
void ExpectParentsFirstAndNamesUnique(const std::vector<TRow>& rows) {
    std::set<std::string> seen;
    for (const TRow& row : rows) {
        if (row.Parent) {
            EXPECT_TRUE(seen.count(row.Parent)) << row.Name << " before its parent " << row.Parent;
        }
        EXPECT_TRUE(seen.insert(row.Name).second) << row.Name << " twice";
    }
}
