#pragma once

// Lays the report's rows onto sheets. The page is first laid out as if the paper never ended;
// the rows are then placed top to bottom, and a row that would pass the bottom of the printable
// area starts a new sheet, where it and everything after it keep their distances to each other.
class SheetFlow
{
public:
    struct Place {
        int sheet = 0;
        int y = 0; // the row's top on its sheet
    };

    // `bottom`: where the printable area ends, measured like the rows' y.
    explicit SheetFlow(int bottom) : m_bottom(bottom) {}

    // Places a row reaching from `top` to `bottom` of the unbroken page; rows come in order.
    Place place(int top, int bottom);
    // Where something at `y` lands, on the sheet of the last row placed.
    Place at(int y) const { return {m_sheet, y + m_shift}; }

private:
    int m_bottom;
    int m_sheet = 0;
    int m_shift = 0;
};
