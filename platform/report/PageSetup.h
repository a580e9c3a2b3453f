// Paper and margins of a report, in millimetres.
#pragma once

namespace report {

struct PageSetup {
    double width = 210;
    double height = 297;
    // Each margin defaults to 6.35 mm, a quarter inch.
    double marginTop = 6.35;
    double marginLeft = 6.35;
    double marginRight = 6.35;
    double marginBottom = 6.35;

    static PageSetup a4Portrait() { return PageSetup{}; }
    static PageSetup a4Landscape()
    {
        PageSetup p;
        p.width = 297;
        p.height = 210;
        return p;
    }
    // A square page counts as portrait.
    bool landscape() const { return width > height; }
    // With the defaults: 210 − 6.35 − 6.35 = 197.3 mm wide, and 297 − 12.7 = 284.3 mm high.
    double printableWidth() const { return width - marginLeft - marginRight; }
    double printableHeight() const { return height - marginTop - marginBottom; }
};

}  // namespace report
