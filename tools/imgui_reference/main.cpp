// Writes the reference of the imgui functions into docs/imgui.md, between its two marker
// lines; the rest of the document is left as it stands. With no file, prints the reference.
//
//     build-test/tools/imgui_reference docs/imgui.md
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/imgui_reference/reference.h"

namespace {

// Reads the whole file in binary mode, so its line endings come back exactly as written and are
// written back unchanged. It returns false only when the file cannot be opened, and then leaves
// `text` untouched.
bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// Opening with trunc empties the file first. The returned stream state reports a failure from
// opening or from writing.
bool WriteFile(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Reads the header at `IMGUI_HEADER_PATH` before anything else, so printing the reference needs it
// too. With a file argument, that file is rewritten only after it has been read and its markers
// found. Every failure prints a line to stderr and returns 1.
int Run(int argc, char** argv) {
    std::string header_text;
    if (!ReadFile(IMGUI_HEADER_PATH, header_text)) {
        std::cerr << "cannot read " << IMGUI_HEADER_PATH << "\n";
        return 1;
    }
    const std::string reference = imgui_reference::Reference(ravlo_test::read_imgui_header(header_text));
    if (argc < 2) {
        std::cout << reference;
        return 0;
    }
    std::string document;
    if (!ReadFile(argv[1], document)) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::optional<std::string> updated = imgui_reference::WithReference(document, reference);
    if (!updated) {
        std::cerr << argv[1] << " has no generated part: it needs the lines\n"
                  << imgui_reference::kBeginMarker << "\n"
                  << imgui_reference::kEndMarker << "\n";
        return 1;
    }
    if (!WriteFile(argv[1], *updated)) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// Exceptions thrown from `Run` end here as exit code 1, for example the `runtime_error` raised
// when a family's first row is absent.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
