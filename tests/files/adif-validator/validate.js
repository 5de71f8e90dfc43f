#!/usr/bin/env node
// Reads each ADIF file named as tcadif does: every field of every record is checked against ADIF's data
// types and enumerations (a whole number where ADIF wants one, a mode ADIF lists, text of printable ASCII)
// and every record must have its date, time, call, band or frequency, and mode. The first field refused
// refuses the file. For each file one line: "FILE: N QSO" when read whole, else "FILE: refused: reason".
// Exit code 0 when every file was read whole, 1 otherwise, 2 on wrong use.
'use strict';

const fs = require('fs');
const { ADIF } = require('tcadif');

const files = process.argv.slice(2);
if (files.length === 0) {
    console.error('usage: validate.js FILE.adi...');
    process.exit(2);
}

let refused = 0;
for (const file of files) {
    // One character a byte: ADIF counts a value's length in bytes, and our files are Windows-1250.
    const text = fs.readFileSync(file, 'latin1');
    try {
        const adif = ADIF.parse(text);
        console.log(`${file}: ${adif.qsos.length} QSO`);
    } catch (error) {
        refused++;
        const where = error.field !== undefined ? ` (${error.field}: ${JSON.stringify(error.value)})` : '';
        console.log(`${file}: refused: ${error.message}${where}`);
    }
}
process.exit(refused === 0 ? 0 : 1);
