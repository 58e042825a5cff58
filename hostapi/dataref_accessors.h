// The accessors through which the host reads and writes the datarefs that scripts create.
// Each takes the entry as its reference value.
#pragma once

int dref_read_i(void* ref);
void dref_write_i(void* ref, int value);
float dref_read_f(void* ref);
void dref_write_f(void* ref, float value);
double dref_read_d(void* ref);
void dref_write_d(void* ref, double value);
int dref_read_vi(void* ref, int* out, int offset, int most);
void dref_write_vi(void* ref, const int* values, int offset, int count);
int dref_read_vf(void* ref, float* out, int offset, int most);
void dref_write_vf(void* ref, const float* values, int offset, int count);
int dref_read_bytes(void* ref, void* out, int offset, int most);
void dref_write_bytes(void* ref, const void* values, int offset, int count);
