// What the fake tax-module library asks of the test program that loaded it.
// The library exports the module factories and forwards each call, with its
// own file name, to these hooks, so that every manager it hands out is made
// and watched by the test.
#pragma once

#include <cstdint>

class CFormManager;
class CPrintManager;

extern "C" {

struct FakeModuleHooks {
    uint32_t (*interfaceVersion)(const char* libraryFile);
    CFormManager* (*createFormManager)(const char* libraryFile);
    CPrintManager* (*createPrintManager)(const char* libraryFile);
    // The library was loaded into or unloaded from the process.
    void (*libraryEvent)(const char* libraryFile, const char* event);
};

// Defined by the test program and exported from it under this name.
extern FakeModuleHooks theFakeModuleHooks;
}
