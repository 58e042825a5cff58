// The edges a script sets on the legacy columns. Dear ImGui places an edge where it is told,
// and an edge left of the one before it gives the columns between them clip rectangles of
// negative width, which its draw-list check stops. As a drag of the edge does, an edge is kept
// the minimum spacing right of the edge before it, and a width below zero is zero.
#pragma once

namespace imgui_bind {

// Call with a column set open and an edge that LegacyColumnFits accepts (-1: the current one).
float NarrowColumnOffset(int column, float offset);
float NarrowColumnWidth(float width);

}  // namespace imgui_bind
