// The portal frame that the commands' tests type, save and open, and its data file worked
// out by hand.
#pragma once

#include <string>

namespace tav::test {

// Main screen: 3 elements, 4 nodes, E, 2 support nodes, 1 stiffness type, 1 loaded element;
// then the five tables and the comment. Ends on the comment field.
inline const std::string kPortalKeys =
    "\"3\" Enter \"4\" Enter \"200000000\" Enter \"2\" Enter \"1\" Enter \"1\" Enter "
    // Table 1: nodes 1 and 4 fixed.
    "Enter \"1\" Enter \"0\" Enter \"0\" Enter \"0\" Enter \"4\" Enter \"0\" Enter \"0\" Enter \"0\" Enter Esc "
    // Table 2: (0,0), (0,4) with a force of 5 along X, (6,4), (6,0).
    "Down Enter Right Down Right \"4\" Enter \"5\" Enter Down Left Left Left \"6\" Enter \"4\" Enter "
    "Down Left Left \"6\" Enter Esc "
    // Table 3: A, J, E of type 1.
    "Down Enter Right \"0.01\" Enter \"0.0001\" Enter \"200000000\" Enter Esc "
    // Table 4: 1-2, 2-3, 3-4, all rigid, type 1.
    "Down Enter Right \"1\" Enter \"2\" Enter \"1\" Enter \"1\" Enter "
    "Right \"2\" Enter \"3\" Enter \"1\" Enter \"1\" Enter "
    "Right \"3\" Enter \"4\" Enter \"1\" Enter \"1\" Enter Esc "
    // Table 5: -10 across element 2.
    "Down Enter \"2\" Enter \"-10\" Enter \"0\" Enter Esc "
    "Down Enter \"Portal frame\" Enter ";

// The name box starts with "NONAME.dat": ten backspaces clear it.
inline const std::string kClearName = "BS BS BS BS BS BS BS BS BS BS ";

inline const std::string kPortalFile =
    "2 1 1 \r\n"
    "Portal frame\r\n"
    "3\r\n"
    "4\r\n"
    "200000000\r\n"
    "6   \r\n"
    "1 0\r\n2 0\r\n3 0\r\n10 0\r\n11 0\r\n12 0\r\n"
    "0 0 0 0 0 \r\n"
    "0 4 5 0 0 \r\n"
    "6 4 0 0 0 \r\n"
    "6 0 0 0 0 \r\n"
    "1 2 1 1 \r\n2 3 1 1 \r\n3 4 1 1 \r\n"
    "1 0.01 0.0001 200000000\r\n1 0.01 0.0001 200000000\r\n1 0.01 0.0001 200000000\r\n"
    "2 1 -10 0 \r\n"
    "0 0 0 0\r\n";

}  // namespace tav::test
