#include "core/report/SheetFlow.h"

SheetFlow::Place SheetFlow::place(int top, int bottom)
{
    // A row already at the top of a sheet stays there, even when it is taller than the sheet.
    if (bottom + m_shift > m_bottom && top + m_shift > 0) {
        ++m_sheet;
        m_shift = -top;
    }
    return at(top);
}
