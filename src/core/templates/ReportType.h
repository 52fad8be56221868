#pragma once

// 彩超 reports carry colour-flow (CDFI) sentences; B超 reports replace most of them by plain punctuation.
enum class ReportType { ColourDoppler, BMode };
