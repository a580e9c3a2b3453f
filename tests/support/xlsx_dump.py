"""Prints an XLSX workbook as JSON, as a real reader (openpyxl) sees it.

Used by the tests of the spreadsheet writer and the exports: every sheet
with its name, its column widths and its cells, each cell with its value,
its type as the reader gives it (n number, s text, d date) and its number
format.  Empty cells are left out.

    python3 xlsx_dump.py FILE.xlsx
"""
import datetime
import json
import sys
import warnings

import openpyxl

warnings.simplefilter("error")  # a reader's complaint about the file fails the test


def cell_json(cell):
    value = cell.value
    if isinstance(value, datetime.datetime):
        value = value.isoformat(sep=" ")
    return {"row": cell.row - 1, "col": cell.column - 1, "type": cell.data_type,
            "value": value, "format": cell.number_format}


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        widths = {}
        for letter, dim in sheet.column_dimensions.items():
            if dim.width:
                for col in range(dim.min, dim.max + 1):
                    widths[col - 1] = dim.width
        cells = [cell_json(c) for row in sheet.iter_rows() for c in row if c.value is not None]
        sheets.append({"name": sheet.title, "widths": widths, "cells": cells})
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
