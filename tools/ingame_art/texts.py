"""The texts the in-game layouts and panels show, in English and Korean.

The string table is keyed by the Korean text (its "Table/strings" maps it to itself,
"Table/strings_en" to English): every caption of an in-game layout is written in English and
carries a LocalizedLabel with its Korean key, so the chosen language replaces it when the panel
wakes. The panels' own formats ({0} filled in by the code) are keyed the same way.
"""

# English → Korean.
TEXTS = {
    "Build": "건설", "Land": "땅", "Villa": "별장", "Building": "빌딩", "Hotel": "호텔",
    "Landmark": "랜드마크", "Landmark A": "랜드마크 A", "Landmark B": "랜드마크 B", "Landmark C": "랜드마크 C",
    "Build price": "건설 비용", "Toll": "통행료", "Cancel": "취소", "Owned": "보유",
    "1 resort": "휴양지 1곳", "2 resorts": "휴양지 2곳", "3 resorts": "휴양지 3곳", "4 resorts": "휴양지 4곳",
    "Toll by resorts owned": "보유 휴양지 수별 통행료", "Expected toll": "예상 통행료", "Price": "가격",
    "Buy": "구매", "Takeover": "인수", "Takeover price": "인수 가격", "Money left": "남는 돈",
    "Take over": "인수하기", "Desert island": "무인도", "Not enough money": "잔액 부족",
    "Shortfall": "부족한 금액", "Take a loan": "대출받기", "Sell": "매각", "Go bankrupt": "파산하기",
    "Auction": "경매", "Minimum bid": "최소 입찰가", "My bid": "내 입찰가", "Give up": "포기",
    "Highest bid": "최고 입찰가", "Confirm": "입찰 확정", "Keep": "보관", "Drop": "버리기", "Use": "사용",
    "Not now": "나중에", "Roll to decide the order": "주사위를 굴려 순서를 정하세요", "ROLL": "굴리기",
    "Exit": "나가기", "Leave the game and go back to the menu?": "게임을 나가고 메뉴로 돌아갈까요?",
    "Leave": "떠나기", "Stay": "계속하기", "Your turn!": "내 차례!", "Olympics!": "올림픽!", "Trap!": "함정!",
    "Go go run!": "고고 런!", "Start point!": "출발지!", "Double!": "더블!", "Toll exempted": "통행료 면제됨",
    "Half toll": "통행료 반값", "BANKRUPT": "파산", "Result": "결과", "My assets": "내 자산", "OK": "확인",
    "Toll now": "현재 통행료", "Hosts the olympics": "올림픽을 개최합니다",
    "Stranded for up to three turns": "최대 세 턴 동안 갇힙니다", "Travel to any tile": "원하는 칸으로 여행합니다",
    "OUT": "탈락", "Choose a tile to travel to": "여행할 칸을 고르세요",
    "Choose a tile to host the olympics": "올림픽을 개최할 칸을 고르세요",
    "Choose a land to auction": "경매할 땅을 고르세요",
    # The panels' own texts.
    "Escape with money\n({0})": "돈으로 탈출\n({0})", "Escape with dice\n({0})": "주사위로 탈출\n({0})",
    "Escape with Card": "카드로 탈출", "Lack of Money": "돈이 부족합니다", "Can't take over": "인수할 수 없습니다",
    # The HUD's notice line: a payment ({0} payer, {1} payee, {2} amount), a used card, the trap.
    "{0} paid {1} to you": "{0}님이 나에게 {1} 지불", "You paid {1} to {0}": "내가 {0}님에게 {1} 지불",
    "{0} paid {2} to {1}": "{0}님이 {1}님에게 {2} 지불", "Card {0}: {1}": "카드 {0}: {1}",
    "Into the mystery hole!": "미스터리 홀에 빠졌습니다!",
}

# The texts of the other tables that players read, Korean (the tables' own text, the string-table
# key) → English: the character names ("Table/Char" Name) and the fortune cards ("Table/CardInfo"
# name, desc, use_desc; {0} is the toll, {1} the toll after the card).
TABLE_TEXTS = {
    # Characters.
    "도도": "Dodo", "티키": "Tiki", "제보제": "Zevoze", "니나": "Nina", "보잉": "Boing",
    "페페": "Pepe", "루미": "Lumi", "콩": "Kong", "모모": "Momo", "렉스": "Rex",
    # Fortune cards: names.
    "세계여행": "World Tour", "올림픽": "Olympics", "출발지로": "Back to Start", "무인도로": "To the Island",
    "통행료 면제": "Toll Waiver", "통행료 할인": "Half Toll", "무인도 탈출": "Island Escape",
    "도시 교환": "City Swap", "강제 매각": "Forced Sale", "도박": "Gamble", "통행료 두 배": "Double Toll",
    "기부": "Donation", "도움": "Bank Aid", "올림픽 지원": "Olympic Boost", "복권": "Lottery",
    "마법 건설": "Magic Build", "반사": "Reflect", "방어": "Shield", "고고 축복": "Gogo Blessing",
    # Fortune cards: what they do.
    "세계여행 칸으로 이동합니다.": "Move to the World Tour tile.",
    "내 땅 한 곳에서 올림픽을 개최합니다.": "Host the olympics on one of your lands.",
    "출발지로 이동하여 월급을 받습니다.": "Move to the start and collect your salary.",
    "무인도로 이동합니다.": "Move to the desert island.",
    "다음 통행료를 한 번 면제받습니다.": "Skip your next toll.",
    "다음 통행료를 한 번 절반만 냅니다.": "Pay only half of your next toll.",
    "무인도에서 바로 탈출합니다.": "Leave the desert island at once.",
    "상대의 도시 하나와 내 도시 하나를 맞바꿉니다.": "Swap one of your cities for one of an opponent's.",
    "상대의 도시 하나를 강제로 매각시킵니다.": "Force an opponent to sell one of their cities.",
    "운이 좋으면 마블을 두 배로 얻습니다.": "With luck, double your marbles.",
    "내 도시 하나의 통행료가 두 배가 됩니다.": "Double the toll of one of your cities.",
    "가장 가난한 플레이어에게 마블을 기부합니다.": "Give marbles to the poorest player.",
    "은행에서 지원금을 받습니다.": "Receive a grant from the bank.",
    "올림픽 개최 도시의 통행료가 오릅니다.": "Raise the toll of the olympic host city.",
    "복권에 당첨되어 마블을 받습니다.": "Win the lottery and collect marbles.",
    "내 도시 하나에 건물을 무료로 짓습니다.": "Build on one of your cities for free.",
    "상대의 공격 카드를 되돌려 보냅니다.": "Send an opponent's attack card back to them.",
    "상대의 공격 카드를 한 번 막아냅니다.": "Block an opponent's attack card once.",
    "다음 주사위에서 더블이 나올 확률이 오릅니다.": "Make a double more likely on your next roll.",
    # Fortune cards: the question when the card can be used.
    "통행료 {0} 마블을 {1} 마블로 면제받으시겠습니까?": "Waive the {0} marble toll and pay {1} marbles?",
    "통행료 {0} 마블을 {1} 마블로 할인받으시겠습니까?": "Halve the {0} marble toll and pay {1} marbles?",
    "카드를 사용해 무인도를 탈출하시겠습니까?": "Use the card to leave the desert island?",
    "카드를 사용해 공격을 되돌리시겠습니까?": "Use the card to send the attack back?",
    "카드를 사용해 공격을 막으시겠습니까?": "Use the card to block the attack?",
}

# The character table's own texts ("Table/Char" Skill, Skill_Second, Desc, Script Contents), made
# from each character's name in both languages.
CHARACTER_NAMES = {ko: en for ko, en in list(TABLE_TEXTS.items())[:10]}
TABLE_TEXTS["내 차례다!"] = "My turn!"
for _ko, _en in CHARACTER_NAMES.items():
    TABLE_TEXTS[_ko + "의 첫 번째 능력"] = _en + "'s first ability"
    TABLE_TEXTS[_ko + "의 두 번째 능력"] = _en + "'s second ability"
    TABLE_TEXTS["보드 위를 달리는 " + _ko + "입니다."] = _en + " runs around the board."
    TABLE_TEXTS[_ko + " 출발!"] = _en + ", go!"

# The board's tile names ("content/board/board.json" Name) are written in English and are their own
# string-table keys: English → Korean.
TILE_NAMES = {
    "Start": "출발", "Fortune": "포춘 카드", "Desert Island": "무인도", "Olympics": "올림픽",
    "World Tour": "세계 여행", "Ashford": "애시퍼드", "Brinmoor": "브린무어", "Calder": "콜더",
    "Coral Cove": "코럴 코브", "Dunmere": "던미어", "Elswick": "엘즈윅", "Fenwick": "펜윅",
    "Galloway": "갤러웨이", "Harrowgate": "해러게이트", "Pine Lake": "파인 레이크", "Isling": "아일링",
    "Jarrow": "재로", "Kestrel Bay": "케스트럴 베이", "Lindholm": "린드홀름", "Marlow": "말로",
    "Sunset Isle": "선셋 아일", "Norwood": "노우드", "Oakhaven": "오크헤이븐", "Pembrook": "펨브룩",
    "Quarry Hill": "쿼리 힐", "Ravenscar": "레이븐스카", "Glacier Peak": "글레이셔 피크",
    "Stormhold": "스톰홀드", "Thornbury": "손버리",
}
