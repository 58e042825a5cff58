// A Dear ImGui context of the benchmark's own with one full-display window, as a script
// window's frame has. The display is tall, so a thousand widgets stacked in the window are
// all visible and drawn in full rather than skipped as clipped.
#pragma once

#include "imgui.h"
#include "imgui_internal.h"

class bench_imgui_frame {
public:
    bench_imgui_frame() : context_(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1024.0f, 32768.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
        io.Fonts->SetTexID(static_cast<ImTextureID>(1));
    }
    ~bench_imgui_frame() {
        if (GImGui->WithinFrameScope) ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }
    bench_imgui_frame(const bench_imgui_frame&) = delete;
    bench_imgui_frame& operator=(const bench_imgui_frame&) = delete;

    // NewFrame and the window's Begin, with the flags of a script window's frame.
    void begin() {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("Builder", nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_HorizontalScrollbar);
    }
    void end() {
        ImGui::End();
        ImGui::Render();
    }

    // Vertices in the window's draw list so far: what the frame has drawn.
    static int vertices() { return ImGui::GetWindowDrawList()->VtxBuffer.Size; }

private:
    ImGuiContext* context_;
};
