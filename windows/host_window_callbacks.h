// The six callbacks that a script window hands to the host. Each treats the reference value
// as the window and calls its event handler; nothing thrown there reaches the host.
#pragma once

#include "skv/skv.h"

namespace flwnd {

void HostDrawCallback(SKVWindowID id, void* ref);
int HostMouseClickCallback(SKVWindowID id, int x, int y, int status, void* ref);
int HostRightClickCallback(SKVWindowID id, int x, int y, int status, void* ref);
void HostKeyCallback(SKVWindowID id, char key, int flags, char virtual_key, void* ref, int losing_focus);
int HostCursorCallback(SKVWindowID id, int x, int y, void* ref);
int HostMouseWheelCallback(SKVWindowID id, int x, int y, int wheel, int clicks, void* ref);

}  // namespace flwnd
