// While a hold lives, the settings files are taken to be changed by no one
// but this program: each is looked at on the disk once, at its first read
// or write, not at every one, and their folder is found once. For a burst
// of settings work (opening or saving a return) that another program's edit
// need not reach halfway.
#pragma once

class CProfileHold {
public:
    CProfileHold();
    ~CProfileHold();
    CProfileHold(const CProfileHold&) = delete;
    CProfileHold& operator=(const CProfileHold&) = delete;
};
