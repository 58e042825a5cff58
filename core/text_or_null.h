// Lua gives no text for some values (a table as an error value); the log shows "(null)".
#pragma once

inline const char* text_or_null(const char* text) { return text ? text : "(null)"; }
