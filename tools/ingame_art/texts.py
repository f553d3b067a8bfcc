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
}
