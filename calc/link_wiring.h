// Makes the link's state (link/link_state.h) for the calculator with the calls the link asks of it
// (its host record, link/link.h), and ends it.
#pragma once

class CCalc;

void InstallLink(CCalc &calc);
void ClearLink();
