// The layer shell's generated client header, made fit for C++: one of its parameters is named
// `namespace`.
#pragma once

#define namespace namespace_
#include "layer-shell-client.h"
#undef namespace
