// What the fake tax-module library asks of the test program that loaded it.
// The library exports the module and component factories and forwards each call, with its
// own file name, to these hooks, so that every manager it hands out is made
// and watched by the test.
#pragma once

#include <cstdint>

class CEFTransmitter;
class CFormManager;
class CPrintManager;
class CTaxPrinter;

extern "C" {

struct FakeModuleHooks {
    uint32_t (*interfaceVersion)(const char* libraryFile);
    CFormManager* (*createFormManager)(const char* libraryFile);
    CPrintManager* (*createPrintManager)(const char* libraryFile);
    // The library was loaded into or unloaded from the process.
    void (*libraryEvent)(const char* libraryFile, const char* event);
    // The page printer and the e-file transmitter, when a copy stands for
    // TAXPRINT.so or TRANSMIT.so.
    CTaxPrinter* (*getTaxPrinter)(const char* libraryFile);
    CEFTransmitter* (*getEFTransmitter)(const char* libraryFile);
};

// Defined by the test program and exported from it under this name.
extern FakeModuleHooks theFakeModuleHooks;
}
