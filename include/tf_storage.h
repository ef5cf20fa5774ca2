/*
 * The engine's own structured storage as the host reaches it: roots that keep their
 * tree in files of the engine's own sequential layout, beside the platform's compound
 * files. The calls take the arguments of the platform's StgCreateDocfile and
 * StgOpenStorage (platform/storage.h).
 */
#pragma once
#include "platform/storage.h"
#include "tf_export.h"

// Makes a root whose file `name` is written, whole, by each Commit (a failed write
// leaves the file as it was); until the first Commit the file is not touched, so a
// root released uncommitted leaves it as it was. As with the platform's create, a
// mode with STGM_CREATE replaces an existing file and one without it answers
// STG_E_FILEALREADYEXISTS for a file that exists. Without a name the file is a new
// temporary file ("tfe" and four hex digits in the temporary directory) whose path is
// the root's name. The reserved word is not looked at. S_OK with the root, or E_FAIL
// with out null when the file cannot be made there.
TF_EXPORT HRESULT ZVStgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD reserved, IStorage** out);

// Opens the file `name`: a compound file is opened by the platform with every argument
// and answers as the platform does; any other file is read whole in the own layout
// into a root named by the path (E_FAIL with out null when it is no such file).
TF_EXPORT HRESULT ZVStgOpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                                   IStorage** out);
