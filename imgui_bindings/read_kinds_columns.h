// Read kinds for column numbers and column counts. A number that names no column of the
// table or column set being built is refused (column_ranges.h): Dear ImGui would read or
// write past its column arrays.
#pragma once

#include <climits>

#include "imgui_bindings/column_ranges.h"
#include "imgui_bindings/read_kinds.h"

namespace imgui_bind::read {

// A column of the table being built.
template <ColumnsAlso Also>
struct TableColumn {
    using Value = int;
    static Value Read(Args& args) { return Checked(args, args.Index(INT_MIN, INT_MAX)); }
    static Value Checked(Args& args, int column) {
        if (!TableColumnFits(column, Also)) args.Refuse();
        return column;
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};
// The same with the declared default -1, the current column.
template <ColumnsAlso Also>
struct OptTableColumn {
    using Value = int;
    static Value Read(Args& args) {
        return TableColumn<Also>::Checked(args, args.OptIndex(INT_MIN, INT_MAX, -1));
    }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, -1);
};

// A column (or, with CurrentAndPastLast, a column edge) of the current window's legacy
// column set. NeedsColumns: the function requires a set.
template <ColumnsAlso Also, bool NeedsColumns>
struct LegacyColumn {
    using Value = int;
    static Value Read(Args& args) { return Checked(args, args.Index(INT_MIN, INT_MAX)); }
    static Value Checked(Args& args, int column) {
        if (!LegacyColumnFits(column, Also, NeedsColumns)) args.Refuse();
        return column;
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};
template <ColumnsAlso Also>
struct OptLegacyColumn {
    using Value = int;
    static Value Read(Args& args) {
        return LegacyColumn<Also, false>::Checked(args, args.OptIndex(INT_MIN, INT_MAX, -1));
    }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, -1);
};

// Counts: the columns of a table or a legacy column set, and what a table freezes.
using ColumnCount = Index<1, kMaxColumns>;
using OptColumnCount = OptIndex<1, kMaxColumns, 1>;
using FrozenColumns = Index<0, kMaxColumns>;
using FrozenRows = Index<0, kMaxFrozenRows>;

}  // namespace imgui_bind::read
