// The shell's look-ups, references and windows run on the shared fixture: a
// test account set with a ledger environment bound to it.
#pragma once

#include "support/LedgerEnvFixture.h"

using ShellEnvTest = LedgerEnvFixture;
