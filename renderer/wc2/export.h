#pragma once

// Marks a definition as one of the library's exported operations.
#define VORN_EXPORT extern "C" __attribute__((visibility("default")))
