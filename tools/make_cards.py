#!/usr/bin/env python3
"""Writes the shipped convention cards: data/"Std American.CC",
data/"Two Over one.CC" and data/"Precision.CC".

Every card has the same page: the left half holds the general approach,
the openings and the notrump system; the right half the responses, the
competitive agreements, slam bidding, the defence to 1NT and the leads and
signals. Only the agreements differ: each card starts from the Standard
American values and changes what its partnership plays differently.

Run it from anywhere:  python3 tools/make_cards.py
The cards are written as the card window saves them (lines sorted without
regard to case, CR LF line ends, Windows-1252 bytes), so that reading a card
and saving it again gives the same bytes.
"""

import os
import sys

CLUB, DIAMOND, HEART, SPADE = "\xc0", "\xc1", "\xc2", "\xc3"
SUITS = {"C": CLUB, "D": DIAMOND, "H": HEART, "S": SPADE}

PAGE = 1020
LEFT_COLUMN = (8, 474)
RIGHT_COLUMN = (516, 1012)
ROW = 16  # pixels from one row of items to the next
ITEM_HEIGHT = 13
GAP = 5

# Font slots 1 to 9 and what the card uses them for. Slot 0 is the program's
# suit-symbol font, used by every item whose text holds a suit character.
FONTS = {
    1: "DejaVu Sans",            # pick lists
    2: "DejaVu Sans Condensed",  # labels and check items
    3: "DejaVu Serif",           # section headings
    4: "DejaVu Sans Mono",       # number fields
    5: "DejaVu Sans Light",      # defence-to-1NT texts
    6: "Nimbus Sans Narrow",     # notes
    7: "Nimbus Roman",           # the card's name line
    8: "Nimbus Mono PS",         # lead-table holdings
    9: "DejaVu Serif Condensed", # sub-headings
}

# Colour letters of the card format.
BLACK, NAVY, BLUE, MAROON, SILVER, TEAL = "a", "N", "u", "M", "S", "T"


def text_width(text, size=8, bold=False, mono=False):
    """A generous estimate of a text's width in pixels at `size` points."""
    width = 0.0
    card_font = any(ch >= "\xc0" for ch in text)
    for ch in text:
        if mono:
            width += 6.4
        elif ch >= "\xc0":
            width += 9.0  # a suit symbol
        elif ch in "il.,;:'|!j ":
            width += 3.0
        elif ch in "mwMW@":
            width += 9.0
        elif ch.isupper() or ch in "#%&":
            width += 7.2
        else:
            width += 6.0
    if bold:
        width *= 1.25
    if card_font:
        width *= 1.1
    return int(width * size / 8.0 + 0.999)


class Item:
    def __init__(self, kind, top, left, width, height, text, code="", mark="O",
                 size=8, style="0", slot=2, colour=BLACK, decoration="0"):
        self.kind, self.top, self.left = kind, top, left
        self.width, self.height, self.text = width, height, text
        self.code, self.mark, self.size, self.style = code, mark, size, style
        self.slot, self.colour, self.decoration = slot, colour, decoration
        if any(ch >= "\xc0" for ch in text) and kind != "F":
            self.slot = 0  # suit symbols come from the card font

    def line(self):
        def fw(value, width):
            return str(value).rjust(width)[:4]
        if self.kind in "ABCNPUY":
            code = (self.code + "____")[:4]
        else:
            code = "...."
        spec = (fw(self.size, 2) + self.style + str(self.slot) + self.colour + self.decoration)[:6]
        return ("R" if self.left >= 480 else "L") + fw(self.top, 4) + fw(self.left, 4) + \
            fw(self.width, 4) + fw(self.height, 4) + self.kind + spec + self.mark + code + self.text


# ---------------------------------------------------------------------------
# Elements of a row. Each knows its width and makes its items at (top, left).

class Label:
    def __init__(self, text, slot=2, style="0", colour=BLACK, size=8):
        self.text, self.slot, self.style, self.colour, self.size = text, slot, style, colour, size

    def width(self, values):
        return text_width(self.text, self.size, bold=self.style == "1", mono=self.slot == 8)

    def items(self, top, left, values):
        return [Item("L", top, left, self.width(values), ITEM_HEIGHT, self.text, size=self.size,
                     style=self.style, slot=self.slot, colour=self.colour)]


class Check:
    """A check item: its text with the box at its right end."""
    def __init__(self, code, text):
        self.code, self.text = code, text

    def width(self, values):
        return text_width(self.text) + 15

    def items(self, top, left, values):
        mark = "X" if values.pop(self.code.upper()) else "O"
        return [Item("C", top, left, self.width(values), ITEM_HEIGHT, self.text, self.code, mark)]


class Pick:
    """A pick list: the chosen option's number, then the options."""
    def __init__(self, code, options):
        assert len(options) <= 9, code
        self.code, self.options = code, options

    def width(self, values):
        return max(text_width(o) for o in self.options) + 6

    def items(self, top, left, values):
        chosen = values.pop(self.code.upper())
        number = self.options.index(chosen) + 1
        return [Item("P", top, left, self.width(values), ITEM_HEIGHT,
                     str(number) + "|".join(self.options), self.code, slot=1, colour=BLUE)]


class Field:
    """A coded text: a number or a short text the engines read."""
    def __init__(self, code, width=18, slot=4, colour=MAROON):
        self.code, self.w, self.slot, self.colour = code, width, slot, colour

    def width(self, values):
        return self.w

    def items(self, top, left, values):
        return [Item("N", top, left, self.w, ITEM_HEIGHT, values.pop(self.code.upper()),
                     self.code, slot=self.slot, colour=self.colour, decoration="2")]


class Range:
    """Two number fields low "-" high under one stem."""
    def __init__(self, stem):
        self.stem = stem

    def width(self, values):
        return 18 + 8 + 22

    def items(self, top, left, values):
        # The high end is a little wider: "+up" needs more room than a number.
        return (Field(self.stem + "L").items(top, left, values) +
                Label("-").items(top, left + 20, values) +
                Field(self.stem + "H", width=22).items(top, left + 26, values))


class Circles:
    """One row of the opening-lead table: a circle round the card to lead."""
    def __init__(self, group, cards):
        self.group, self.cards = group, cards

    @staticmethod
    def card_width(card):
        # The ellipse is drawn round the item: "10" needs a wider one.
        return 19 if card == "10" else 12

    def width(self, values):
        return sum(self.card_width(card) + 5 for card in self.cards)

    def items(self, top, left, values):
        marks = values.pop("CLX" + self.group)
        assert len(marks) == len(self.cards), (self.group, marks)
        items = []
        x = left
        for i, card in enumerate(self.cards):
            w = self.card_width(card)
            items.append(Item("B", top, x, w, ITEM_HEIGHT, self.group + card,
                              mark=marks[i], slot=2))
            x += w + 5
        return items


# ---------------------------------------------------------------------------
# The page

class Column:
    def __init__(self, bounds, top):
        self.left, self.right = bounds
        self.y = top
        self.items = []

    def heading(self, title):
        self.y += 4
        self.items.append(Item("L", self.y, self.left, text_width(title, 9, bold=True), 14, title, size=9,
                               style="1", slot=3, colour=NAVY))
        self.items.append(Item("S", self.y + 15, self.left, self.right - self.left, 1, "",
                               colour=NAVY))
        self.y += 19

    def subheading(self, title):
        self.items.append(Item("L", self.y, self.left, text_width(title, 8), ITEM_HEIGHT, title,
                               style="2", slot=9, colour=TEAL))
        self.y += ROW

    def row(self, elements, values, indent=0, tab=None):
        """Lays the elements left to right; `tab` gives fixed x offsets instead."""
        x = self.left + indent
        for n, element in enumerate(elements):
            if tab is not None:
                x = self.left + tab[n]
            self.items += element.items(self.y, x, values)
            x += element.width(values) + GAP
            if x - GAP > self.right:
                raise SystemExit("row too wide at top %d: %s" % (self.y, element.__dict__))
        self.y += ROW
        if self.y > PAGE - 6:
            raise SystemExit("column overflows the page")


def s(text):
    """Card text with ~c ~d ~h ~s for the suit characters."""
    for letter, ch in (("~c", CLUB), ("~d", DIAMOND), ("~h", HEART), ("~s", SPADE)):
        text = text.replace(letter, ch)
    return text


# The defence-to-1NT meanings, by the pick list's option (double, 2C, 2D, 2H, 2S).
DEFENCES = ["Natural", "Astro", "Brozel", "Cansino", "Capp/Hamilton", "D.O.N.T.", "Landy"]
DEFENCE_TEXTS = [
    ["Penalty", CLUB, DIAMOND, HEART, SPADE],
    ["Penalty", HEART + " + minor", SPADE + " + minor", HEART, SPADE],
    ["1 long suit", CLUB + " + " + HEART, DIAMOND + " + " + HEART, HEART + " + " + SPADE,
     SPADE + " + minor"],
    ["Penalty", CLUB + " + 2 suits", HEART + " + " + SPADE, HEART, SPADE],
    ["Penalty", "1 long suit", HEART + " + " + SPADE, HEART + " + minor", SPADE + " + minor"],
    ["1 suit", CLUB + " + higher suit", DIAMOND + " + higher suit", HEART + " + " + SPADE,
     "Weak " + SPADE],
    ["Penalty", HEART + " + " + SPADE, DIAMOND, HEART, SPADE],
]

GENERAL_SYSTEMS = ["Standard American", "Goren", "Kaplan-Sheinwold", "Precision",
                   "Forum D", "2/1 Game Force"]
WHEN_OPTIONS = ["Non-vul", "Vul", "1st or 2nd seat", "3rd or 4th seat", "If vul 1st/2nd",
                "If NV 1st/2nd", "V, 3rd/4th", "NV, 3rd/4th", "^"]
TWO_BIDS = ["Strong", "Weak", "Flannery", "Roman", "Intermediate"]
TWO_NT_ASKS = ["Feature", "Ogust", "Non-forcing new suits"]
THREE_LEVEL = ["Invi", "Weak", "Spli"]
CUE_OF_THEIR_SUIT = ["Western cue", "Limit raise+", "Game forcing"]

# Rows of the opening-lead table: group character and the cards of the holding.
SUIT_LEADS = [("1", "xx"), ("2", "xxxx"), ("3", "xxx"), ("4", "xxxxx"), ("5", "AKx"),
              ("6", "T9x"), ("7", "KQx"), ("8", "KJTx"), ("9", "QJx"), ("a", "KT9x"),
              ("b", "JT9"), ("c", "QT9x"), ("d", "KQT9")]
NOTRUMP_LEADS = [("e", "xx"), ("f", "xxxx"), ("g", "xxx"), ("h", "xxxxx"), ("i", "AKJx"),
                 ("j", "AQJx"), ("k", "AJT9"), ("l", "AT9x"), ("m", "KQJx"), ("n", "KQT9"),
                 ("o", "QJTx"), ("p", "QT9x"), ("q", "JT9x"), ("r", "T9xx")]


def cards_of(pattern):
    return ["10" if c == "T" else c for c in pattern]


def holding_text(pattern):
    return " ".join(cards_of(pattern))


def lay_out(values, title):
    """All items of one card. `values` is consumed: every code must be used."""
    v = dict(values)
    items = [Item("O", 0, 0, 0, 0, "", size=0, style="0", slot=0, colour=BLACK)]
    items.append(Item("A", 4, 10, text_width(title, 14, bold=True), 22, title, size=14, style="1", slot=7,
                      colour=NAVY))
    items.append(Label("Convention card", slot=6, style="2", colour=TEAL)
                 .items(12, 300, v)[0])
    for slot, name in FONTS.items():
        items.append(Item("F", 0, 12, 0, 0, name, size=slot, style="1", slot=0, colour="1",
                          decoration="1"))

    # ---------------- left half ----------------
    L = Column(LEFT_COLUMN, 30)
    L.heading("GENERAL APPROACH")
    L.row([Label("System"), Pick("GENS", GENERAL_SYSTEMS)], v)
    L.row([Check("VLOP", "Light openings by vulnerability"), Check("VL3R", "Light 3rd/4th seat"),
           Check("VLPR", "Light preempts")], v)

    L.heading("NOTRUMP OPENINGS")
    L.row([Label("1NT"), Range("1NA"), Label("2nd range"), Range("1NB"), Label("when"),
           Pick("WHEN", WHEN_OPTIONS)], v)
    L.row([Label("2NT"), Range("2N"), Label("3NT"), Range("3N"),
           Label(s("3NT / 4~c 4~d:")), Pick("NAMY", ["Namyats", "Gambling 3NT", "Natural"])], v)

    L.heading("MAJOR AND MINOR OPENINGS")
    L.row([Label("4-card majors:"), Check("ML14", "1st/2nd seat"), Check("ML34", "3rd/4th seat"),
           Label("5-card majors:"), Check("ML15", "1st/2nd"), Check("ML35", "3rd/4th")], v)
    L.row([Label(s("1~c shows at least")), Check("CML2", "2"), Check("CML3", "3"), Check("CML4", "4"),
           Label(s("1~d shows at least")), Check("DML2", "2"), Check("DML3", "3"),
           Check("DML4", "4")], v)

    L.heading("TWO-LEVEL OPENINGS")
    tab = [0, 24, 76, 158, 216]
    L.row([Label("", slot=9), Label("HCP", style="2", slot=9), Label("Shows", style="2", slot=9),
           Label("Sound", style="2", slot=9), Label("2NT response", style="2", slot=9)], v, tab=tab)
    for suit in "CDHS":
        asks = TWO_NT_ASKS + (["Suit below short"] if suit == "D" else [])
        L.row([Label(s("2~" + suit.lower())), Range("2%sH" % suit), Pick("2%sIS" % suit, TWO_BIDS),
               Check("2%sSN" % suit, "sound"), Pick("2%s2N" % suit, asks)], v, tab=tab)
    L.row([Check("FO2C", s("Strong 2~c forcing")), Check("NAT2", "Strong natural twos"),
           Check("2ND-", "Second negative")], v)
    L.row([Label(s("Responses to 2~c:")),
           Pick("2C2D", ["2D negative", "2D waiting", "2H very weak", "2N is positive",
                         "Waiting bids", "# of aces", "# of controls"])], v)

    L.heading("NOTRUMP RESPONSES")
    L.row([Check("Stay", "Stayman"), Check("Cart", s("Two-way Stayman (2~d GF)")),
           Check("Pup1", "Puppet over 1NT"), Check("Pup2", "over 2NT")], v)
    L.row([Check("CRAW", "Crawling Stayman"), Check("SMOL", "Smolen"),
           Check("Gerb", "Gerber"), Check("ASG", "Same system over our 1NT overcall")], v)
    L.row([Label("Jacoby transfers"), Check("JACH", s("to ~h")), Check("JACS", s("to ~s")),
           Check("JAC2", "at the 3 level"), Label("Texas"), Check("TeX1", "over 1NT"),
           Check("Tex2", "over 2NT")], v)
    L.row([Check("ACCP", "Super-accepts"), Check("WALS", "Walsh relays"),
           Check("Bela", "Transfer with 4-card suit")], v)
    L.row([Label(s("1NT-2~s")), Pick("1N2S", ["4-way transfers", "Minor Stayman", "Natural"]),
           Label("1NT-2NT"), Pick("1N2N", ["Invitational", s("-> 3~c")])], v)
    L.row([Label(s("1NT-3~c")), Pick("1N3C", ["Forcing"] + THREE_LEVEL),
           Label(s("3~d")), Pick("1N3D", ["Forcing"] + THREE_LEVEL),
           Label(s("3~h")), Pick("1N3H", THREE_LEVEL), Label(s("3~s")), Pick("1N3S", THREE_LEVEL)], v)
    L.row([Label("(Invi = invitational, Spli = splinter)", slot=6, style="2")], v, indent=4)
    L.row([Label("System on over interference:"),
           Pick("SYON", ["All doubles", "Penalty doubles", "Artificial calls", "^"])], v)
    L.row([Check("LEBS", "Lebensohl"), Label("without a stopper go"),
           Pick("LEBF", ["Slow", "Fast"])], v)

    L.heading("OPENER AND RESPONDER REBIDS")
    L.row([Check("NMF", "New minor forcing"), Label("NMF step answers (1 = on)"),
           Field("Witt", 10)], v)
    L.row([Check("4SF1", "Fourth suit forcing 1 round"), Check("4SFG", "Fourth suit to game")], v)
    L.row([Check("2/1G", "2 over 1 game forcing"), Check("2/1X", "unless the suit is rebid")], v)
    L.row([Check("SupD", "Support doubles"), Check("SupX", "Support double thru 2 of our suit"),
           Check("RosX", "Rosenkranz")], v)

    L.heading("SLAM BIDDING")
    L.row([Check("RKC", "Roman Key Card"), Check("RKC1", "1430 answers"),
           Check("RKCG", "Key card Gerber"), Check("KEYC", "Key cards in answers")], v)
    L.row([Check("DOPI", "DOPI"), Check("DEPO", "DEPO"), Label("4NT slam try:"),
           Pick("D.I.", ["D.I.", "Blackwood"]), Check("CTL2", "2nd-round control bids")], v)

    # ---------------- right half ----------------
    R = Column(RIGHT_COLUMN, 30)
    R.heading("RESPONSES AND RAISES")
    R.row([Check("M1NF", "1NT forcing over a major"), Check("M1NS", "semi-forcing"),
           Check("FREQ", s("Major before 1~d"))], v)
    R.row([Label(s("Over 1~c/1~d:  1NT")), Range("C1N"), Label("2NT"), Range("C2N"),
           Label("3NT"), Range("C3N")], v)
    R.row([Label(s("Over 1~h/1~s:  2NT")), Range("M2N"), Label("3NT"), Range("M3N"),
           Check("1M2N", "Jacoby 2NT"), Check("1M3N", "3NT raise")], v)
    R.row([Check("BERG", "Bergen raises"), Check("MRSp", "Splinters"),
           Check("MRCS", "Constructive raises"), Check("SWIS", "Swiss")], v)
    R.row([Label("Jump shifts over a double:"), Check("JSFo", "strong"),
           Check("JSGo", "invitational"), Check("JSWk", "weak")], v)
    R.row([Check("WJSA", "Weak jump shifts"), Check("WJSC", "Weak jump shifts in competition"),
           Check("NSF2", "New suit forcing over X")], v)
    R.row([Label("Jump raise of a minor:"), Check("MDRI", "limit"), Check("MDRW", "weak"),
           Label("after their bid:"), Check("MODI", "limit"), Check("MODW", "weak")], v)
    R.row([Label("Jump raises in competition:"), Pick("MDRC", ["Limit", "Weak", "Mixed"]),
           Label("Jump raise of a major:"), Check("(DRI", "limit"), Check("(DRW", "weak")], v)
    R.row([Label("Major jump raise in competition:"), Field("(DRC", 36, slot=2),
           Check("(SRF", "Single raise forcing"), Check("(ODF", "off in competition")], v)
    R.row([Check("DRUY", "Drury"), Check("DRUF", "Fit Drury"), Check("2WAY", "Two-way Drury"),
           Check("REVD", "Reverse Drury")], v)
    R.row([Label("Over their X of a major:"), Check("\\XML", "2NT limit"),
           Check("\\XM+", "2NT limit+"), Check("\\XMW", "jump raise weak")], v)
    R.row([Label("Over their X of a minor:"), Check("\\XiL", "2NT limit"),
           Check("\\Xi+", "2NT limit+"), Check("\\XiW", "jump raise weak")], v)
    R.row([Label("XX then raise:"), Check("/XML", "limit"), Check("/XM+", "limit+"),
           Check("XX2C", "Escape XX over 1NT X"), Check("XXNo", "XX denies a fit")], v)
    R.row([Label(s("Cue of their suit, we opened 1~c/1~d:")), Pick("(Q", CUE_OF_THEIR_SUIT)], v)
    R.row([Label(s("Cue of their suit, we opened 1~h/1~s:")), Pick("MQ", CUE_OF_THEIR_SUIT)], v)

    R.heading("COMPETITIVE BIDDING")
    R.row([Label("Overcalls HCP"), Range("SOC"), Label("1NT overcall"), Range("O2N"),
           Label("Jump 2NT"), Range("02N")], v)
    R.row([Check("SJo", "Strong jump overcalls"), Check("IJo", "Intermediate"),
           Check("SAND", "Sandwich 1NT"), Check("CRAS", "CRASH over a strong club")], v)
    R.row([Label("Unusual 2NT:"), Check("2NLo", "two lowest unbid"), Check("2NMi", "minors"),
           Check("UnUn", "Unusual over unusual")], v)
    R.row([Label("Michaels cue:"), Check("Q2Mi", "over a minor"), Check("Q2Ma", "over a major"),
           Check("Q2Ar", "over any"), Check("TOPA", "top and bottom")], v)
    R.row([Label("Strong cue:"), Check("QSMi", "minor"), Check("QSMa", "major"),
           Check("QSAr", "any"), Label("Natural cue:"), Check("QNMi", "minor"),
           Check("QNMA", "major"), Check("QNAr", "any")], v)
    R.row([Check("TOPB", s("Jump to 3~c: two lowest")), Check("JQLR", "Jump cue is a limit raise"),
           Check("JRWK", "Cue is weak raise+")], v)
    R.row([Label("Negative doubles thru"), Field("NegX", 26), Check("MAXX", "Maximal doubles"),
           Label("Responsive thru"), Field("ResX", 26)], v)
    R.row([Check("ActX", "Action doubles"), Check("Wk2L", "Lebensohl after X of a weak two"),
           Check("Ital", "Italian 4441 jumps"), Check("PAsk", "Asking bids")], v)

    R.heading("DEFENCE TO 1NT")
    R.row([Label("vs strong 1NT"), Pick("ONTS", DEFENCES), Label("vs weak 1NT"),
           Pick("ONTW", DEFENCES)], v, tab=[0, 84, 256, 336])
    for n, call in enumerate(["X", s("2~c"), s("2~d"), s("2~h"), s("2~s")]):
        strong = DEFENCE_TEXTS[DEFENCES.index(values["ONTS"])][n]
        weak = DEFENCE_TEXTS[DEFENCES.index(values["ONTW"])][n]
        v["OSN" + "XCDHS"[n]] = strong
        v["OWN" + "XCDHS"[n]] = weak
        R.row([Label(call), Field("OSN" + "XCDHS"[n], 150, slot=5, colour=BLACK),
               Label(call), Field("OWN" + "XCDHS"[n], 150, slot=5, colour=BLACK)], v,
              tab=[10, 40, 266, 296])

    R.heading("LEADS AND SIGNALS")
    R.row([Check("3RDS", "3rd/5th vs suits"), Check("3RDN", "3rd/5th vs NT"),
           Check("LATN", "Attitude vs NT (low)")], v)
    R.row([Label("Long suit vs NT, card:"), Field("CLv", 10), Label("odd length:"),
           Field("CLu", 10), Label("(1 fourth best, 2 third best, 3 lowest)", slot=6, style="2")], v)
    R.row([Check("LCOU", "Count first"), Check("FOSS", "Foster echo vs suits"),
           Check("FOSN", "vs NT")], v)
    R.row([Label("Upside down:"), Check("UPAS", "attitude vs suits"), Check("UPCS", "count vs suits"),
           Check("UPAN", "attitude vs NT"), Check("UPCN", "count vs NT")], v)
    R.row([Label("Card led (circled)", style="2", slot=9, colour=TEAL),
           Label("vs suits", style="2", slot=9, colour=TEAL),
           Label("vs notrump", style="2", slot=9, colour=TEAL)], v, tab=[0, 110, 326])
    for n in range(max(len(SUIT_LEADS), len(NOTRUMP_LEADS))):
        row, tab = [], []
        if n < len(SUIT_LEADS):
            group, pattern = SUIT_LEADS[n]
            row += [Label(holding_text(pattern), slot=8), Circles(group, cards_of(pattern))]
            tab += [40, 110]
        group, pattern = NOTRUMP_LEADS[n]
        row += [Label(holding_text(pattern), slot=8), Circles(group, cards_of(pattern))]
        tab += [256, 326]
        R.row(row, v, tab=tab)

    items += L.items + R.items
    if v:
        raise SystemExit("values not placed on the card: %s" % sorted(v))
    return items


# ---------------------------------------------------------------------------
# The three partnerships

def lead_marks(pattern, card):
    """Marks of a lead row: "X" under the card to lead (1-based position)."""
    return "".join("X" if i + 1 == card else "O" for i in range(len(pattern)))


STANDARD = {
    "GENS": "Standard American", "VLOP": False, "VL3R": True, "VLPR": False,
    "1NAL": "15", "1NAH": "17", "1NBL": "0", "1NBH": "0", "WHEN": "^",
    "2NL": "20", "2NH": "21", "3NL": "25", "3NH": "27", "NAMY": "Gambling 3NT",
    "ML14": False, "ML34": False, "ML15": True, "ML35": True,
    "CML2": False, "CML3": True, "CML4": False, "DML2": False, "DML3": True, "DML4": False,
    "2CHL": "22", "2CHH": "+up", "2CIS": "Strong", "2CSN": False, "2C2N": "Feature",
    "2DHL": "5", "2DHH": "11", "2DIS": "Weak", "2DSN": False, "2D2N": "Feature",
    "2HHL": "5", "2HHH": "11", "2HIS": "Weak", "2HSN": False, "2H2N": "Feature",
    "2SHL": "5", "2SHH": "11", "2SIS": "Weak", "2SSN": False, "2S2N": "Feature",
    "FO2C": True, "NAT2": False, "2ND-": False, "2C2D": "2D waiting",
    "STAY": True, "CART": False, "PUP1": False, "PUP2": False,
    "CRAW": False, "SMOL": False, "GERB": True, "ASG": True,
    "JACH": True, "JACS": True, "JAC2": False, "TEX1": False, "TEX2": False,
    "ACCP": True, "WALS": False, "BELA": False,
    "1N2S": "Natural", "1N2N": "Invitational",
    "1N3C": "Invi", "1N3D": "Invi", "1N3H": "Invi", "1N3S": "Invi",
    "SYON": "Penalty doubles", "LEBS": True, "LEBF": "Fast",
    "NMF": True, "WITT": "0", "4SF1": True, "4SFG": False, "2/1G": False, "2/1X": False,
    "SUPD": False, "SUPX": False, "ROSX": False,
    "RKC": False, "RKC1": False, "RKCG": False, "KEYC": False,
    "DOPI": True, "DEPO": False, "D.I.": "Blackwood", "CTL2": False,
    "M1NF": False, "M1NS": False, "FREQ": False,
    "C1NL": "6", "C1NH": "10", "C2NL": "13", "C2NH": "15", "C3NL": "16", "C3NH": "18",
    "M2NL": "13", "M2NH": "15", "M3NL": "16", "M3NH": "18", "1M2N": False, "1M3N": False,
    "BERG": False, "MRSP": False, "MRCS": False, "SWIS": False,
    "JSFO": True, "JSGO": False, "JSWK": False, "WJSA": False, "WJSC": False, "NSF2": True,
    "MDRI": True, "MDRW": False, "MODI": True, "MODW": False, "MDRC": "Limit",
    "(DRI": True, "(DRW": False, "(DRC": "Limit", "(SRF": False, "(ODF": False,
    "DRUY": True, "DRUF": False, "2WAY": False, "REVD": False,
    "\\XML": False, "\\XM+": False, "\\XMW": False, "\\XIL": False, "\\XI+": False,
    "\\XIW": False, "/XML": False, "/XM+": False, "XX2C": False, "XXNO": False,
    "(Q": "Limit raise+", "MQ": "Limit raise+",
    "SOCL": "8", "SOCH": "16", "O2NL": "15", "O2NH": "18", "02NL": "20", "02NH": "22",
    "SJO": False, "IJO": False, "SAND": False, "CRAS": False,
    "2NLO": False, "2NMI": True, "UNUN": False,
    "Q2MI": True, "Q2MA": True, "Q2AR": False, "TOPA": False,
    "QSMI": False, "QSMA": False, "QSAR": False, "QNMI": False, "QNMA": False, "QNAR": False,
    "TOPB": False, "JQLR": False, "JRWK": False,
    "NEGX": "->2S", "MAXX": False, "RESX": "->2S",
    "ACTX": False, "WK2L": False, "ITAL": False, "PASK": False,
    "ONTS": "Natural", "ONTW": "Natural",
    "3RDS": False, "3RDN": False, "LATN": False, "CLU": "1", "CLV": "1",
    "LCOU": False, "FOSS": False, "FOSN": False,
    "UPAS": False, "UPCS": False, "UPAN": False, "UPCN": False,
}
# Standard leads: top of a doubleton, fourth best, top of three small, top of
# touching honours, the jack from KJ10x, the ten from interior sequences.
STANDARD_LEADS = {
    "1": 1, "2": 4, "3": 1, "4": 4, "5": 1, "6": 1, "7": 1, "8": 2, "9": 1, "a": 2,
    "b": 1, "c": 2, "d": 1,
    "e": 1, "f": 4, "g": 1, "h": 4, "i": 2, "j": 2, "k": 2, "l": 2, "m": 1, "n": 1,
    "o": 1, "p": 2, "q": 1, "r": 1,
}

TWO_OVER_ONE = dict(STANDARD)
TWO_OVER_ONE.update({
    "GENS": "2/1 Game Force", "VLPR": True,
    "2DHL": "11", "2DHH": "15", "2DIS": "Flannery", "2H2N": "Ogust", "2S2N": "Ogust",
    "2ND-": True, "CML2": False, "CML3": True, "DML3": False, "DML4": True,
    "PUP2": True, "SMOL": True, "TEX1": True, "TEX2": True, "JAC2": True,
    "1N2S": "4-way transfers", "1N2N": "-> 3" + CLUB,
    "1N3C": "Forcing", "1N3D": "Forcing", "1N3H": "Spli", "1N3S": "Spli",
    "SYON": "All doubles", "LEBF": "Slow",
    "NMF": True, "4SF1": False, "4SFG": True, "2/1G": True, "2/1X": False,
    "SUPD": True, "SUPX": True,
    "RKC": True, "RKC1": True, "KEYC": True, "RKCG": False, "CTL2": True, "D.I.": "Blackwood",
    "M1NF": True, "FREQ": True, "1M2N": True, "BERG": True, "MRSP": True,
    "JSFO": False, "JSGO": False, "JSWK": True, "WJSC": True,
    "MDRI": True, "MODW": True, "MODI": False, "MDRC": "Weak", "(DRW": True, "(DRI": False,
    "(DRC": "Weak", "2WAY": True, "DRUY": False,
    "\\XM+": True, "\\XI+": True, "XX2C": True,
    "(Q": "Game forcing", "MQ": "Limit raise+",
    "SOCL": "7", "SOCH": "17",
    "2NLO": True, "2NMI": False, "UNUN": True, "MAXX": True,
    "NEGX": "->4S", "RESX": "->3S", "WK2L": True,
    "ONTS": "D.O.N.T.", "ONTW": "Natural",
    "3RDS": True, "UPAS": True, "UPCS": True, "UPAN": True, "UPCN": True,
})
TWO_OVER_ONE_LEADS = dict(STANDARD_LEADS)
TWO_OVER_ONE_LEADS.update({"3": 2, "g": 2, "4": 3, "h": 4})  # middle-up-down, 3rd/5th vs suits

PRECISION = dict(STANDARD)
PRECISION.update({
    "GENS": "Precision", "VLOP": False, "VL3R": True, "VLPR": True,
    "1NAL": "13", "1NAH": "15", "2NL": "22", "2NH": "23", "3NL": "24", "3NH": "26",
    "NAMY": "Gambling 3NT", "ML34": False,
    "CML2": True, "CML3": False, "DML2": True, "DML3": False,
    "2CHL": "11", "2CHH": "15", "2CIS": "Intermediate", "2C2N": "Non-forcing new suits",
    "2DHL": "11", "2DHH": "15", "2DIS": "Roman", "2D2N": "Suit below short",
    "FO2C": False, "NAT2": False, "2C2D": "# of controls",
    "ASG": True, "SMOL": True, "1N2S": "Minor Stayman",
    "RKC": True, "RKC1": False, "KEYC": True,
    "M1NF": True, "M1NS": False, "1M2N": True, "MRSP": True, "SWIS": False,
    "CRAS": False, "ITAL": True, "PASK": True, "ACTX": True,
    "NEGX": "->3S", "RESX": "->3S",
    "ONTS": "Landy", "ONTW": "Capp/Hamilton",
    "LCOU": True, "LATN": True, "CLV": "2",
})
PRECISION_LEADS = dict(STANDARD_LEADS)
PRECISION_LEADS.update({"3": 3, "g": 3})  # low from three small

CARDS = [
    ("Std American.CC", "Standard American", STANDARD, STANDARD_LEADS),
    ("Two Over one.CC", "Two Over One Game Force", TWO_OVER_ONE, TWO_OVER_ONE_LEADS),
    ("Precision.CC", "Precision Club", PRECISION, PRECISION_LEADS),
]


def card_values(values, leads):
    all_values = dict(values)
    for group, pattern in SUIT_LEADS + NOTRUMP_LEADS:
        all_values["CLX" + group] = lead_marks(pattern, leads[group])
    return all_values


def card_text(title, values, leads):
    items = lay_out(card_values(values, leads), title)
    lines = [item.line() for item in items]
    lines.sort(key=lambda line: line.upper())
    return "".join(line + "\r\n" for line in lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")
    for file_name, title, values, leads in CARDS:
        text = card_text(title, values, leads)
        with open(os.path.join(out, file_name), "wb") as f:
            f.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
