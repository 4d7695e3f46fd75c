// The settings file the program writes with every setting at its default, byte for byte.
#pragma once

// Joins adjacent string literals at compile time into one null-terminated text: a section header,
// then thirteen key=value lines, each ended by CR LF. A byte-wise comparison therefore depends on
// key order, on the six decimals of Gravity and on the final line end, while sizeof also counts
// the terminating null.
inline constexpr char kDefaultSettingsFile[] = "[CurrentSettings]\r\n"
                                               "Display=10\r\n"
                                               "LeftFan=1\r\n"
                                               "RightFan=1\r\n"
                                               "LeftFanBlowRangeFwd=5\r\n"
                                               "LeftFanBlowRangeRev=0\r\n"
                                               "RightFanBlowRangeFwd=5\r\n"
                                               "RightFanBlowRangeRev=0\r\n"
                                               "BallCount=1800\r\n"
                                               "BallColours=1\r\n"
                                               "Gravity=9.810000\r\n"
                                               "AutoChangeTime=600000\r\n"
                                               "Border=1\r\n"
                                               "Trails=0\r\n";
