#pragma once

#include <QString>

class ScratchMachine;

// A small examination database in the machine's documents folder, chosen in its settings:
// 2018年 with 3月 (张一 on the 1st, an in-patient, 王十 on the 10th, 李十六 on the 16th) and
// 4月 (赵甲 and 钱乙 on the 2nd), and 2019年 with 1月 (孙丙 on the 5th).
QString makeSampleDatabase(const ScratchMachine &machine);
