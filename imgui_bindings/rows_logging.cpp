// Rows for logging and capture. LogToFile without a file name logs to Dear ImGui's default
// file (io.LogFilename, "imgui_log.txt" in the host's working directory); a name given is
// opened for appending, as Dear ImGui does. LogText's text is logged as written.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::kAsWritten;
using imgui_bind::Verbatim;

namespace imgui_rows {

RAVLO_IMGUI_ROW(LogToTTY, ImGui::LogToTTY, OptInt<-1>)
RAVLO_IMGUI_ROW(LogToFile, ImGui::LogToFile, OptInt<-1>, OptString)
RAVLO_IMGUI_ROW(LogToClipboard, ImGui::LogToClipboard, OptInt<-1>)
RAVLO_IMGUI_ROW(LogFinish, ImGui::LogFinish)
RAVLO_IMGUI_ROW(LogButtons, ImGui::LogButtons)
RAVLO_IMGUI_ROW_AS(LogText, ImGui::LogText,
                   ([](Verbatim text) { ImGui::LogText(kAsWritten, text.length, text.text); }), AsWritten)

}  // namespace imgui_rows
