/*
 * The two modules of the host's web-service library (libzvws.so): the proxy
 * generator (the wsnet_* entries) and the runtime (GetWSEngine), and their
 * registration in the module registry under the names the engine loads.
 */
#pragma once
#include <cstdint>
#include <string>

struct ZVWSEngine;

// A new runtime engine (host/ws/ws_engine.h).
extern "C" ZVWSEngine* GetWSEngine();
// Reads a captured answer of the service (a SOAP envelope) to the engine's selected
// method into its results, as an invocation reads the one it gets: 0, or -1 with the
// exception text set.
int32_t zvwsReadAnswer(ZVWSEngine* engine, const std::string& body);

// The generator: one generation at a time, answering 0 on success and nonzero on a
// failure, whose text wsnet_getLastError gives (its length without a buffer).
extern "C" {
int32_t wsnet_init(const char16_t* outputFolder);
int32_t wsnet_uninit();
int32_t wsnet_setWSDLLocation(const char16_t* location);
int32_t wsnet_getWSDLLocation(char16_t* buffer);
int32_t wsnet_setDllName(const char16_t* name);
int32_t wsnet_getDllManagedName(char16_t* buffer);
int32_t wsnet_GenerateCSCode(const char16_t* proxyName, int32_t write);
int32_t wsnet_GetProxyCount();
int32_t wsnet_GetProxyName(int32_t index, char16_t* buffer);
int32_t wsnet_GetMethodCount();
int32_t wsnet_GetMethodName(int32_t index, char16_t* buffer);
int32_t wsnet_GetMethodDefinitionCount();
int32_t wsnet_GetMethodDefinition(int32_t index, char16_t* buffer);
int32_t wsnet_GetMethodStructureDefinitionCount(int32_t method);
int32_t wsnet_GetMethodStructureDefinition(int32_t method, int32_t index, char16_t* buffer);
int32_t wsnet_GetParameterCount(int32_t method);
int32_t wsnet_GetParameterName(int32_t method, int32_t index, char16_t* buffer);
int32_t wsnet_getLastError(char16_t* buffer);
int32_t wsnet_IsProxyOrStruct(const char16_t* name);
}

// Registers the generator under "zvNetWSDL110.dll" and "tfNetWSDL110.dll" and the
// runtime under "zvNetWSRuntime110.dll" and "tfNetWSRuntime110.dll", and the
// application server's dispatch and character-set libraries (app_server.h).
void zvwsRegisterModules();
