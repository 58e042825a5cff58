#include "imgui_bindings/ini_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/table_settings.h"

namespace imgui_bind {

namespace {

// Lines as Dear ImGui's reader splits them: at '\n' and '\r', without empty ones.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The type of a "[Type][Name]" heading and its name, cut as Dear ImGui cuts them (a name may
// hold brackets; either stops at a zero byte). nullopt for any other line: Dear ImGui skips a
// malformed heading and goes on with the section before it.
struct heading {
    std::string type, name;
};
std::optional<heading> ParseHeading(std::string_view line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    const std::string_view inner = line.substr(1, line.size() - 2);
    const std::size_t type_end = inner.find(']');
    if (type_end == std::string_view::npos) return std::nullopt;
    const std::size_t name_start = inner.find('[', type_end + 1);
    if (name_start == std::string_view::npos) return std::nullopt;
    const std::string type(inner.substr(0, type_end)), name(inner.substr(name_start + 1));
    return heading{type.c_str(), name.c_str()};
}

bool IsTableType(const std::string& type) {
    // Dear ImGui finds a section's handler by the hash of its type.
    return ImHashStr(type.c_str()) == ImHashStr("Table");
}

const char* SkipBlank(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

// One [Table] section: its heading's count and, per column named, whether it has an Order.
class TableSection {
public:
    explicit TableSection(const std::string& name) {
        unsigned id = 0;
        long long count = 0;
        if (std::sscanf(name.c_str(), "0x%08X,%lld", &id, &count) == 2 && count >= 1 && count <= kMaxSettingsColumns)
            count_ = static_cast<int>(count);
    }
    bool usable() const {
        if (count_ == 0) return false;
        bool any_order = false, all_ordered = true;
        for (int column = 0; column < count_; ++column) {
            any_order = any_order || ordered_[column];
            all_ordered = all_ordered && (ordered_[column] || !named_[column]);
        }
        return !any_order || all_ordered;
    }
    // Whether Dear ImGui may read the line; reads it as Dear ImGui does, with the same formats
    // and the numbers in 64 bits, and keeps what it learns of a line it passes.
    bool Take(const std::string& text) {
        const char* line = text.c_str();
        long long column = 0, n = 0;
        int r = 0;
        float f = 0.0f;
        unsigned u = 0;
        char c = 0;
        if (std::sscanf(line, "RefScale=%f", &f) == 1) return true;
        if (std::sscanf(line, "Column %lld%n", &column, &r) != 1) return true;
        if (!InCount(column)) return false;
        bool ordered = false;
        line = SkipBlank(line + r);
        if (std::sscanf(line, "UserID=0x%08X%n", &u, &r) == 1) line = SkipBlank(line + r);
        if (std::sscanf(line, "Width=%lld%n", &n, &r) == 1) line = SkipBlank(line + r);
        if (std::sscanf(line, "Weight=%f%n", &f, &r) == 1) line = SkipBlank(line + r);
        if (std::sscanf(line, "Visible=%lld%n", &n, &r) == 1) line = SkipBlank(line + r);
        if (std::sscanf(line, "Order=%lld%n", &n, &r) == 1) {
            if (!InCount(n)) return false;
            ordered = true;
            line = SkipBlank(line + r);
        }
        if (std::sscanf(line, "Sort=%lld%c%n", &n, &c, &r) == 2 && n != -1 && !InCount(n)) return false;
        named_[column] = true;
        ordered_[column] = ordered_[column] || ordered;
        return true;
    }

private:
    bool InCount(long long n) const { return n >= 0 && n < count_; }

    int count_ = 0;  // 0: the heading names no count Dear ImGui's settings can hold
    std::array<bool, kMaxSettingsColumns> named_{}, ordered_{};
};

// The lines of one section, heading first, and whether they pass.
class Section {
public:
    Section() = default;
    Section(std::string_view heading_line, const heading& h) {
        lines_.push_back(heading_line);
        if (IsTableType(h.type)) table_.emplace(h.name);
    }
    void Add(std::string_view line) {
        // Comments and skipped headings pass as they are: Dear ImGui reads nothing from them.
        const bool comment = line.front() == ';' || line.front() == '[';
        if (!table_ || comment || table_->Take(std::string(line))) lines_.push_back(line);
    }
    void AppendTo(std::string& out) const {
        if (table_ && !table_->usable()) return;
        for (const std::string_view line : lines_) out.append(line).push_back('\n');
    }

private:
    std::vector<std::string_view> lines_;
    std::optional<TableSection> table_;
};

}  // namespace

std::string IniTextWithinBounds(std::string_view text) {
    std::string out;
    Section section;
    for (const std::string_view line : SplitLines(text)) {
        const std::optional<heading> h = line.front() == ';' ? std::nullopt : ParseHeading(line);
        if (!h) {
            section.Add(line);
            continue;
        }
        section.AppendTo(out);
        section = Section(line, *h);
    }
    section.AppendTo(out);
    return out;
}

}  // namespace imgui_bind
