// Network interface list: which lines of the interface listing give an entry,
// how the address is cut out, and the text of the "About Network" box.
#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include <vector>

#include "app/clsIpAddress.h"
#include "app/clsMacAddress.h"

namespace {

wxArrayString Lines(const std::vector<const char*>& lines) {
    wxArrayString array;
    for (const char* line : lines) array.Add(line);
    return array;
}

wxString Info(const std::vector<const char*>& lines) {
    wxString text;
    MacAddress_cls(Lines(lines)).GetStrInfo(text);
    return text;
}

struct ParseCase {
    const char* name;
    std::vector<const char*> lines;
    const char* expected;
};

class MacAddressParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MacAddressParse, ListsAddressThenInterfaceText) {
    EXPECT_EQ(Info(GetParam().lines), wxString(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MacAddressParse,
    ::testing::Values(
        // The usual line: the address is taken 18 wide and keeps one blank;
        // the interface text is everything before "HWaddr", blanks included.
        ParseCase{"Ethernet",
                  {"eth0      Link encap:Ethernet  HWaddr 00:1A:2B:3C:4D:5E  "},
                  "00-1A-2B-3C-4D-5E  : eth0      Link encap:Ethernet  \n"},
        // An all-zero address followed by blanks is listed; at the very end
        // of its line it is skipped.
        ParseCase{"ZeroAddressWithBlank",
                  {"tap0      Link encap:Ethernet  HWaddr 00:00:00:00:00:00  "},
                  "00-00-00-00-00-00  : tap0      Link encap:Ethernet  \n"},
        ParseCase{"ZeroAddressAtLineEnd",
                  {"tun0      Link encap:UNSPEC  HWaddr 00:00:00:00:00:00"}, ""},
        // Shorter than 18 characters after the marker: what is there.
        ParseCase{"ShortLine", {"x HWaddr 12:34"}, "12-34 : x \n"},
        ParseCase{"MarkerAtLineEnd", {"x HWaddr"}, " : x \n"},
        // Only the first "HWaddr" of a line counts; text after the 18
        // characters is dropped.
        ParseCase{"FirstMarker",
                  {"a HWaddr 01:02:03:04:05:06 HWaddr ff:ff:ff:ff:ff:ff"},
                  "01-02-03-04-05-06  : a \n"},
        // The newer listing says "ether": nothing to list.
        ParseCase{"NewerListing",
                  {"eth0: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1400",
                   "        ether 02:fc:00:00:00:01  txqueuelen 1000  (Ethernet)"},
                  ""},
        ParseCase{"Empty", {}, ""}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(MacAddress, KeepsTheOrderOfAWholeListingAndSkipsLoopback) {
    const wxString text = Info({
        "eth0      Link encap:Ethernet  HWaddr 00:1a:2b:3c:4d:5e  ",
        "          inet addr:192.168.1.10  Bcast:192.168.1.255  Mask:255.255.255.0",
        "          UP BROADCAST RUNNING MULTICAST  MTU:1500  Metric:1",
        "",
        "lo        Link encap:Local Loopback  ",
        "          inet addr:127.0.0.1  Mask:255.0.0.0",
        "",
        "tun0      Link encap:UNSPEC  HWaddr 00:00:00:00:00:00",
        "wlan0     Link encap:Ethernet  HWaddr 66:77:88:99:aa:bb  ",
    });
    EXPECT_EQ(text,
              "00-1a-2b-3c-4d-5e  : eth0      Link encap:Ethernet  \n"
              "66-77-88-99-aa-bb  : wlan0     Link encap:Ethernet  \n");
}

TEST(MacAddress, AppendsToTheGivenText) {
    wxString text = "before\n";
    MacAddress_cls(Lines({"e HWaddr 01:02:03:04:05:06 "})).GetStrInfo(text);
    IpAddress_cls().GetStrAddress(text);  // holds nothing: adds nothing
    EXPECT_EQ(text, "before\n01-02-03-04-05-06  : e \n");
}

}  // namespace
