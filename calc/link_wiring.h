// Fills and clears the link's host record (link/link.h) for the calculator, and makes and ends the
// link's state with it.
#pragma once

class CCalc;

void InstallLinkHost(CCalc &calc);
void ClearLinkHost();
