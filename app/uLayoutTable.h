#pragma once
// Looking a control up in a window's layout table by its name, the same for every table (the main
// window's, the settings dialog's): a row type with a Name (a C string) is all it needs.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace LayoutTable {

// The row of the named control; null when there is none.
template <class TRow>
const TRow* Find(const std::vector<TRow>& rows, std::string_view name) {
    for (const TRow& row : rows)
        if (name == row.Name) return &row;
    return nullptr;
}

// The position of the named control's row; raises std::out_of_range when there is none (a frontend
// asking for a control its window's table does not have is a programming error).
template <class TRow>
size_t IndexOf(const std::vector<TRow>& rows, std::string_view name, const char* table) {
    if (const TRow* row = Find(rows, name)) return static_cast<size_t>(row - rows.data());
    throw std::out_of_range("no control " + std::string(name) + " in " + table);
}

}  // namespace LayoutTable
