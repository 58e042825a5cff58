// Writing a module's sample counts to the host log.
#pragma once

class module;

// Between two rule lines: "Profile for NAME", then one "CALL SITE : INCLUSIVE" line per
// call site, in the order of their texts.
void dump_profile(const module& m);
