// Sending an event to every module, in list order.
#pragma once

class module;

void send_to_all_modules(void (module::*event)());
