#pragma once

// Marks a function that a shared library hands out under its C name, for the programs that
// look it up with dlsym. The libraries are built with hidden visibility, so nothing else
// leaves them.
#define PUD_EXPORT extern "C" __attribute__((visibility("default")))
