// The flight skyvard flies when no scenario is given.
#ifndef SKYVARD_DEFAULT_FLIGHT_H
#define SKYVARD_DEFAULT_FLIGHT_H

namespace skyvard {

// The user's aircraft is loaded (102, parameter 0), a flight starts (103), `frames` frames
// pass, the aircraft is unloaded (106) and the plug-ins stop.
void fly_default(int frames);

}  // namespace skyvard

#endif
