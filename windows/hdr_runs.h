// The image decoder reads a Radiance HDR file's run-length scanlines until each is full, and
// past the end of the file it reads zero counts, which fill nothing: a file that ends inside
// its runs would hold the host for ever.
#pragma once

#include <cstdio>

namespace flwnd {

// Walks the file as the decoder will, from its start, without decoding. False when the
// decoder would read a run's count past the end; true otherwise, also for files that are no
// HDR or that the decoder refuses itself. The file's position is left where reading stopped.
bool HdrRunsEndInTheFile(std::FILE* file);

}  // namespace flwnd
