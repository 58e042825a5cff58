// The texts by which the plug-in presents itself to the host.
#pragma once

inline constexpr char plugin_name[] = "Ravlo 1.5.0r1";
// Maker's domain, product name, version: 24 characters.
inline constexpr char plugin_signature[] = "com.tarnel.ravlo.1.5.0r1";
inline constexpr char plugin_description[] = "A minimal scripting environment for aircraft authors.";
inline constexpr char reload_command_name[] = "tarnel/ravlo/reload_all_scripts";
inline constexpr char reload_command_description[] = "Reload scripts and state for this aircraft";

static_assert(sizeof(plugin_signature) - 1 == 24);
