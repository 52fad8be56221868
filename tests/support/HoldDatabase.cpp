#include "core/store/ExaminationDatabase.h"

#include <cstdio>

// A second program on an examination database, for the tests of one program per database: it
// opens the database its argument names, says "opened", "in use" or "refused" on its output and,
// when it opened it, holds it until its input ends.
int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    ExaminationDatabase database;
    switch (database.open(QString::fromLocal8Bit(argv[1]))) {
    case ExaminationDatabase::OpenResult::Opened:
        std::puts("opened");
        break;
    case ExaminationDatabase::OpenResult::InUse:
        std::puts("in use");
        return 3;
    default:
        std::puts("refused");
        return 1;
    }
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
