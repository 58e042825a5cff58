// The host log: every text in order, in memory and, when set, in a file.
#include "host_state.h"

namespace skv_host::detail {

namespace {

void append(const char* text, std::size_t size) {
    host_state& s = state();
    s.log.append(text, size);
    if (s.log_file) {
        std::fwrite(text, 1, size, s.log_file.get());
        std::fflush(s.log_file.get());
    }
}

}  // namespace

void host_log_line(const std::string& text) {
    std::string line = "Skyvard: " + text + "\n";
    append(line.data(), line.size());
}

}  // namespace skv_host::detail

using namespace skv_host::detail;

SKV_API void SKVDebugString(const char* text) {
    if (text == nullptr) return;
    append(text, std::char_traits<char>::length(text));
}

namespace skv_host {

// The file starts afresh with what the log holds so far.
void set_log_file(const std::string& path) {
    host_state& s = state();
    s.log_file.reset();
    if (path.empty()) return;
    s.log_file.reset(std::fopen(path.c_str(), "wb"));
    if (!s.log_file) return;
    std::fwrite(s.log.data(), 1, s.log.size(), s.log_file.get());
    std::fflush(s.log_file.get());
}

const std::string& log_text() { return state().log; }

void clear_log() { state().log.clear(); }

}  // namespace skv_host
