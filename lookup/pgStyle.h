// The two modes of a lookup dialog: pick from the full list, or search
// first with the search panel shown.
#pragma once

enum pgStyle : int { pgSingle = 0, pgWordSearch = 1 };
