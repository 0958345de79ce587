#pragma once

// How long the status line shows a flow's result, in milliseconds.
constexpr int StatusMs = 10000;
